#include "shell/scene_table.h"

#include "credits/credits_scene.h"
#include "platform/scene.h"
#include "prank/prank_scene.h"
#include "select/character_select_scene.h"
#include "shell/global_score.h"
#include "shell/main_menu_scene.h"
#include "shell/placeholder_scene.h"
#include "shell/ui_build.h"
#include "soundboard/soundboard_scene.h"

namespace gg {

namespace {

void buildRace(Scene& scene) {
  auto [menu, root] = buildPlaceholder(scene, "The Race");
  auto& score = scene.create("globalScore", &root).add<GlobalScore>();
  score.ScoreDisplay = &addLabel(scene, "ScoreDisplay", &root, {.anchor = {1, 0}, .offset = {-200, 80}}, {.text = "0"});
  score.HighScoreDisplay =
      &addLabel(scene, "HighScoreDisplay", &root, {.anchor = {1, 0}, .offset = {-200, 180}}, {.text = "0"});
  // Until the race has music of its own, the menu tunes in random order.
  addMusicPlayer(scene, true);
  addLoadingOverlay(scene, menu);
}


} // namespace

SceneTable gameScenes() {
  return {buildMainMenu, buildCharacterSelect, buildRace, buildPrankTimer, buildCredits, buildSoundboard};
}

} // namespace gg
