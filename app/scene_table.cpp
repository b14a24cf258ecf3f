#include "app/scene_table.h"

#include <array>

#include "credits/credits_scene.h"
#include "prank/prank_scene.h"
#include "race/race_scene.h"
#include "select/character_select_scene.h"
#include "shell/main_menu_scene.h"
#include "shell/scene_index.h"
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

// By build index; one builder for each index scene_index.h names.
constexpr auto kScenes = std::to_array<SceneBuilder>({
    withPlayerSettings<buildMainMenu>,
    withPlayerSettings<buildCharacterSelect>,
    withPlayerSettings<buildRace>,
    withPlayerSettings<buildPrankTimer>,
    withPlayerSettings<buildCredits>,
    withPlayerSettings<buildSoundboard>,
});
static_assert(kScenes.size() == scenes::Count, "the scene table holds one builder for each build index, no more, no less");

} // namespace

SceneTable gameScenes() { return SceneTable(kScenes.begin(), kScenes.end()); }

} // namespace gg
