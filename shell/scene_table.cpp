#include "shell/scene_table.h"

#include "credits/credits_scene.h"
#include "prank/prank_scene.h"
#include "race/race_scene.h"
#include "select/character_select_scene.h"
#include "shell/main_menu_scene.h"
#include "shell/settings/scene_settings.h"
#include "soundboard/soundboard_scene.h"

namespace gg {

namespace {

// Every scene is built as the player's settings ask: its labels larger,
// and the caption line over all it shows.
template <SceneBuilder build> void withPlayerSettings(Scene& scene) {
  build(scene);
  applyPlayerSettings(scene);
}

} // namespace

SceneTable gameScenes() {
  return {withPlayerSettings<buildMainMenu>, withPlayerSettings<buildCharacterSelect>, withPlayerSettings<buildRace>,
          withPlayerSettings<buildPrankTimer>, withPlayerSettings<buildCredits>, withPlayerSettings<buildSoundboard>};
}

} // namespace gg
