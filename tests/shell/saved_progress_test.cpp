// The statics that outlive a scene and the stored integers that outlive a run.
#include <gtest/gtest.h>

#include <string>

#include "app/scene_table.h"
#include "platform/ui/text.h"
#include "shell/global_score.h"
#include "shell/reward_points.h"
#include "shell/run_state.h"
#include "shell/scene_index.h"
#include "tests/harness.h"

namespace gg {
namespace {

using test::Harness;

// Checks how the running totals in h.run and the integers in h.store feed each other as scenes are
// launched and changed. The stored values are written before the launch, because a scene reads
// them as it starts. The totals in h.run belong to the harness, not to a scene, so they can be
// compared across a scene change.
struct SavedProgressTest : ::testing::Test {
  Harness h{gameScenes()};
  // What the race's GlobalScore shows on one of its displays.
  std::string shown(Object* GlobalScore::*display) {
    // The member pointer picks which display to read. The race must be the loaded scene, since the
    // GlobalScore is looked up in it.
    return (h.scene().findComponent<GlobalScore>()->*display)->get<Text>()->text();
  }
};

TEST_F(SavedProgressTest, FirstLaunchHasEveryStaticAtZero) {
  h.launch(scenes::CharacterSelect);
  h.frames(1);
  // Walks the table of statics, so an entry added there is checked too.
  for (const RunStatic& entry : runStatics()) EXPECT_EQ(h.run.*entry.value, 0) << entry.name;
  h.launch(scenes::Race);
  h.frames(1);
  EXPECT_EQ(shown(&GlobalScore::ScoreDisplay), "0");
}

TEST_F(SavedProgressTest, TheRaceLoadsBothScoresAndShowsThem) {
  h.store.write("SavedScore", 120);
  h.store.write("SavedHighScore", 4500);
  h.launch(scenes::Race);
  // The totals must be loaded by the launch itself, while the texts are read after a frame has
  // run.
  EXPECT_EQ(h.run.TotalScore, 120);
  EXPECT_EQ(h.run.TotalHighScore, 4500);
  h.frames(1);
  EXPECT_EQ(shown(&GlobalScore::ScoreDisplay), "120");
  EXPECT_EQ(shown(&GlobalScore::HighScoreDisplay), "4500");
}

TEST_F(SavedProgressTest, ScoreResetWritesNothingAndTheNextVisitReloads) {
  h.store.write("SavedScore", 70);
  h.launch(scenes::Race);
  h.scene().findComponent<GlobalScore>()->ScoreReset();
  EXPECT_EQ(h.run.TotalScore, 0);
  // The reset clears the running total only. The stored 70 is untouched, which is why the next
  // visit brings it back.
  EXPECT_EQ(h.store.read("SavedScore"), 70);
  h.engine.loadScene(scenes::Race);
  h.frames(2);
  EXPECT_EQ(h.run.TotalScore, 70);
}

TEST_F(SavedProgressTest, TheCharacterSelectLoadsTheFourUnlockTotalsInOrder) {
  const std::pair<const char*, int32_t*> keys[] = {{"SavedPoints", &h.run.TotalPoints},
                                                   {"SavedPointsKim", &h.run.TotalPointsKim},
                                                   {"SavedPointsDon", &h.run.TotalPointsDon},
                                                   {"SavedPointsTom", &h.run.TotalPointsTom}};
  // The keys get the different values 1 to 4, so two totals loaded into each other's place would
  // be noticed.
  int32_t value = 1;
  for (auto [key, _] : keys) h.store.write(key, value++);
  h.launch(scenes::CharacterSelect);
  value = 1;
  for (auto [key, total] : keys) EXPECT_EQ(*total, value++) << key;
  // Loading the totals must not choose a character.
  EXPECT_EQ(h.run.CharacterType, 0);
}

TEST_F(SavedProgressTest, TheStaticsOutliveASceneChange) {
  h.launch(scenes::MainMenu);
  h.run.TotalScore = 900;
  h.run.CharacterType = 3;
  // The new scene loads during the frames that follow, so the totals are read after them.
  h.engine.loadScene(scenes::Credits);
  h.frames(2);
  EXPECT_EQ(h.run.TotalScore, 900);
  EXPECT_EQ(h.run.CharacterType, 3);
}

} // namespace
} // namespace gg
