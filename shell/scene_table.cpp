#include "shell/scene_table.h"

#include "platform/scene.h"
#include "shell/global_score.h"
#include "shell/main_menu_scene.h"
#include "shell/placeholder_scene.h"
#include "shell/reward_points.h"
#include "shell/ui_build.h"

namespace gg {

namespace {

void buildCharacterSelect(Scene& scene) {
  auto [menu, root] = buildPlaceholder(scene, "Pick your Giant");
  // The unlock points must be loaded before any unlock check runs.
  scene.create("rewardPoints", &root).add<RewardPoints>();
  addLoadingOverlay(scene, menu);
}

void buildRace(Scene& scene) {
  auto [menu, root] = buildPlaceholder(scene, "The Race");
  auto& score = scene.create("globalScore", &root).add<GlobalScore>();
  score.ScoreDisplay = &addLabel(scene, "ScoreDisplay", &root, {.anchor = {1, 0}, .offset = {-200, 80}}, {.text = "0"});
  score.HighScoreDisplay =
      &addLabel(scene, "HighScoreDisplay", &root, {.anchor = {1, 0}, .offset = {-200, 180}}, {.text = "0"});
  addLoadingOverlay(scene, menu);
}

void buildTitleOnly(Scene& scene, const char* title) {
  addLoadingOverlay(scene, buildPlaceholder(scene, title).menu);
}

void buildPrankTimer(Scene& scene) { buildTitleOnly(scene, "Prank Timer"); }
void buildCredits(Scene& scene) { buildTitleOnly(scene, "Credits"); }
void buildSoundboard(Scene& scene) { buildTitleOnly(scene, "Soundboard"); }

} // namespace

SceneTable gameScenes() {
  return {buildMainMenu, buildCharacterSelect, buildRace, buildPrankTimer, buildCredits, buildSoundboard};
}

} // namespace gg
