// The credits roll, the scoreboard and the way back to the menu.
#include <gtest/gtest.h>

#include <vector>

#include "app/scene_table.h"
#include "platform/store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/global_score.h"
#include "shell/menu_manager.h"
#include "shell/run_state.h"
#include "shell/save_keys.h"
#include "shell/scene_index.h"
#include "tests/harness.h"

namespace gg {
namespace {

using test::Harness;

// Plays the credits scene from the game's own scene table and checks what is visible, and which
// numbers show, at given seconds. Tests set start when the scene begins, and until() then runs
// whole frames up to a time counted from it. Its margin of 1e-9 keeps rounding in the summed frame
// times from costing an extra frame. The scores live in h.run and the saved values in h.store, and
// the tests change either to see which one the scoreboard reads.
struct CreditsTest : ::testing::Test {
  Harness h{gameScenes()};
  double start = 0.0;


  void launchCredits() {
    h.launch(scenes::Credits);
    start = h.engine.clock().time();
  }
  // Runs frames until `seconds` of scaled time have passed since the scene
  // started.
  void until(double seconds) {
    while (h.engine.clock().time() - start < seconds - 1e-9) h.frames(1);
  }
  bool shown(const char* name) { return h.object(name).activeInScene(); }
  std::string text(const char* name) { return h.object(name).get<Text>()->text(); }
};

// One moment of the timeline, in scaled seconds. The two lists name the objects worth checking
// then and need not cover the rest.
struct Reveal {
  double at;
  std::vector<const char*> shown;
  std::vector<const char*> hidden;
};

// Both sequences together: the roll and the scoreboard share the palms and
// the way back, so the scoreboard shows goBack at 8 s.
const std::vector<const char*> kEverything = {
    "credit1",        "credit1Text",  "credit2",     "credit2Text",   "scoreboardText", "palm1",
    "palm2",          "highscoreTitle", "myHighscore", "lastGameText", "lastGameScore",  "goBack"};

// The rows must ascend, as the clock only runs forward. Pairs such as 7.98 and 8.0 pin a reveal to
// within 0.02 s, and the last row shows that nothing is hidden again.
const Reveal kTimeline[] = {
    {0.0, {}, kEverything},
    {0.98, {}, kEverything},
    {1.0, {"credit1", "scoreboardText"}, {"palm1", "credit1Text", "goBack"}},
    {2.0, {"palm1"}, {"palm2"}},
    {3.0, {"palm2"}, {"credit1Text", "highscoreTitle"}},
    {4.0, {"credit1Text", "highscoreTitle"}, {"myHighscore", "credit2"}},
    {5.0, {"myHighscore"}, {"lastGameText", "credit2"}},
    {6.0, {"lastGameText"}, {"credit2", "lastGameScore"}},
    {6.98, {}, {"credit2", "lastGameScore"}},
    {7.0, {"credit2", "lastGameScore"}, {"credit2Text", "goBack"}},
    {7.98, {}, {"credit2Text", "goBack"}},
    {8.0, {"credit2Text", "goBack"}, {}},
    {20.0, kEverything, {}},
};

TEST_F(CreditsTest, TheRollAndTheScoreboardShowTheirObjectsOnTheirTimelines) {
  for (double scale : {1.0, 0.5}) {
    SCOPED_TRACE("time scale " + std::to_string(scale));
    launchCredits();
    // Set after the launch, because a scene change puts the time scale back to 1.
    h.engine.clock().setTimeScale(scale);
    // The steps are timed on the unscaled clock to prove that the sequences wait in scaled time:
    // at scale 0.5 the way back, due at 8 s, must appear after 16 real seconds and still be hidden
    // at 15.96.
    const double realStart = h.engine.clock().unscaledTime();
    for (const Reveal& step : kTimeline) {
      while (h.engine.clock().unscaledTime() - realStart < step.at / scale - 1e-9) h.frames(1);
      for (const char* name : step.shown) EXPECT_TRUE(shown(name)) << name << " at " << step.at;
      for (const char* name : step.hidden) EXPECT_FALSE(shown(name)) << name << " at " << step.at;
    }
  }
}

// Values change shortly before and after each step, so a number read at launch, or refreshed
// later, would show the wrong one: 300 or 700 instead of 500. The negative score must appear as it
// is, not raised to zero.
TEST_F(CreditsTest, EachNumberIsReadFromItsStaticAtItsStepAndNeverAgain) {
  launchCredits();
  h.run.TotalHighScore = 300;
  h.run.TotalScore = 40;
  until(4.9);
  h.run.TotalHighScore = 500; // just before its step: this one shows
  until(5.0);
  EXPECT_EQ(text("myHighscore"), "500");
  h.run.TotalHighScore = 700; // after its step: never shown
  until(6.9);
  h.run.TotalScore = -60;
  until(7.0);
  EXPECT_EQ(text("lastGameScore"), "-60");
  h.run.TotalScore = 80;
  until(20.0);
  EXPECT_EQ(text("myHighscore"), "500");
  EXPECT_EQ(text("lastGameScore"), "-60");
  EXPECT_EQ(h.run.TotalHighScore, 700) << "the scoreboard writes nothing";
  EXPECT_EQ(h.run.TotalScore, 80);
}

// What the race leaves in the statics and the save, and what the scoreboard
// then shows.
struct AfterRace {
  const char* what;
  int32_t savedScore, savedHighScore; // the save before the race
  int32_t raceScore;                  // the race's score when it is left
  bool newHighScore;
  const char* best;
  const char* last;
};

// The saved score of 40 must not show up in any row: the last game's number is the race's own,
// even when that is 0. The best stays at 300 unless the race beat it, as 1010 does.
const AfterRace kRaces[] = {
    {"a race without any score", 40, 300, 0, false, "300", "0"},
    {"a race that set a new high score", 40, 300, 1010, true, "1010", "1010"},
    {"a race below the high score", 40, 300, 120, false, "300", "120"},
};

TEST_F(CreditsTest, AfterARaceTheScoreboardShowsTheStaticsAsTheRaceLeftThem) {
  for (const AfterRace& race : kRaces) {
    SCOPED_TRACE(race.what);
    // The run and the store outlive each pass, and the second case leaves 1010 in both, so each
    // pass sets them again.
    resetRun(h.run);
    h.store.write(keys::SavedScore, race.savedScore);
    h.store.write(keys::SavedHighScore, race.savedHighScore);
    h.launch(scenes::Race); // its GlobalScore loads the save
    h.scene().findComponent<GlobalScore>()->ScoreReset();
    // The last of the score comes from the mystery box, which stores nothing.
    h.run.TotalScore = race.raceScore;
    if (race.newHighScore) {
      h.run.TotalHighScore = race.raceScore;
      h.store.write(keys::SavedHighScore, race.raceScore);
    }
    h.scene().findComponent<MenuManager>()->LoadCredits();
    h.frames(1);
    ASSERT_EQ(h.scene().buildIndex(), scenes::Credits);
    // This scene was reached through the menu, not launchCredits(), so the start time has to be
    // taken here.
    start = h.engine.clock().time();
    until(8.0);
    EXPECT_EQ(text("myHighscore"), race.best);
    EXPECT_EQ(text("lastGameScore"), race.last);
  }
}

// Launched straight into the credits, nothing has loaded the save into the statics, so both
// numbers show 0. The saved 900 must survive that.
TEST_F(CreditsTest, AFreshLaunchShowsTheStaticsNotTheSave) {
  h.store.write(keys::SavedScore, 50);
  h.store.write(keys::SavedHighScore, 900);
  launchCredits();
  until(8.0);
  EXPECT_EQ(text("myHighscore"), "0");
  EXPECT_EQ(text("lastGameScore"), "0");
  EXPECT_EQ(h.store.read(keys::SavedHighScore), 900);
}

TEST_F(CreditsTest, TheSceneNeverTouchesTheAdvertService) {
  launchCredits();
  until(20.0);
  EXPECT_EQ(h.adverts.initializations(), 0);
}

TEST_F(CreditsTest, TheWayBackWorksOnceShownAndLeadsToTheMainMenu) {
  launchCredits();
  until(7.98);
  // Still hidden one frame before its reveal, the button must refuse the press.
  EXPECT_FALSE(h.object("goBack").get<Button>()->press());
  until(8.0);
  ASSERT_TRUE(h.object("goBack").get<Button>()->press());
  // The loading picture shows at once, before the frame that brings the menu.
  EXPECT_TRUE(shown("loadBG"));
  h.frames(1);
  EXPECT_EQ(h.scene().buildIndex(), scenes::MainMenu);
}

TEST_F(CreditsTest, LoadingTheSceneAgainMidRollStartsBothSequencesAfresh) {
  launchCredits();
  until(3.0);
  // Two means that both sequences are still waiting at 3 s, so the reload interrupts them. Had
  // they survived it, the count afterwards would be four.
  EXPECT_EQ(h.scene().scheduler().size(), 2u);
  h.scene().findComponent<MenuManager>()->LoadCredits();
  h.frames(1);
  start = h.engine.clock().time();
  EXPECT_EQ(h.scene().scheduler().size(), 2u) << "a fresh visit runs both sequences from the start";
  EXPECT_FALSE(shown("palm1"));
  until(1.0);
  EXPECT_TRUE(shown("credit1"));
  EXPECT_FALSE(shown("palm1"));
}

} // namespace
} // namespace gg
