#include "shell/scene_table.h"

#include "credits/credits_scene.h"
#include "prank/prank_scene.h"
#include "race/race_scene.h"
#include "select/character_select_scene.h"
#include "shell/main_menu_scene.h"
#include "shell/settings/caption_line.h"
#include "soundboard/soundboard_scene.h"

namespace gg {

namespace {

// Every scene carries the caption line over all it shows.
template <SceneBuilder build> void withCaptions(Scene& scene) {
  build(scene);
  addCaptionLine(scene);
}

} // namespace

SceneTable gameScenes() {
  return {withCaptions<buildMainMenu>, withCaptions<buildCharacterSelect>, withCaptions<buildRace>,
          withCaptions<buildPrankTimer>, withCaptions<buildCredits>, withCaptions<buildSoundboard>};
}

} // namespace gg
