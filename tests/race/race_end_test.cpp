// The lap line and the end of the race on the real race scene, driven by
// crossings made by hand rather than by whole races: what every lap count
// shows, the finish in its seconds, the score check, the new-high-score
// joke, and the finish advert.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <vector>

#include "app/scene_table.h"
#include "platform/audio_source.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "race/lap_management.h"
#include "shell/ad_settings.h"
#include "shell/global_score.h"
#include "shell/run_state.h"
#include "shell/scene_index.h"
#include "tests/harness.h"
#include "tests/race/race_fixture.h"

namespace gg {
namespace {

using RaceEnd = test::RaceFixture;

// What must be on and off once the count has been reached (with the race
// controls shown at GO), lap by lap.
struct LapRowCase {
  int lap;
  std::vector<const char*> on;
  std::vector<const char*> off;
};

const LapRowCase kLapRows[] = {
    {0, {"characterAction", "myLaps"}, {"mysteryBox/box1", "clickMysteryCanvas", "collectMysteryCanvas", "spotLight1", "bucketbyGate"}},
    {1, {"mysteryBox/box1", "clickMysteryCanvas", "spotLight1"}, {"collectMysteryCanvas", "bucketbyGate", "raceFinish"}},
    {2, {"collectMysteryCanvas", "bucketbyGate"}, {"mysteryBox/box1", "clickMysteryCanvas", "penguin"}},
    {3, {"penguin", "collectMysteryCanvas"}, {"crater4"}},
    {4, {"crater4"}, {"crater6"}},
    {5, {"crater6"}, {"jugr7"}},
    {6, {"penguin", "crater4", "crater6"}, {"jugr7"}},
    {7, {"jugr7"}, {"jugr8"}},
    {8, {"jugr8"}, {"raceFinish"}},
    {9, {"characterAction", "myLaps"}, {"raceFinish"}},
    {10, {"characterAction", "fartCharger", "exit"}, {"raceFinish"}},
    {11, {"raceFinish", "bucketbyGate", "jugr8"},
     {"characterAction", "fartCharger", "myLaps", "lapsLogo", "scoreLogo", "myScore", "exit"}},
};

TEST_F(RaceEnd, EachLapCountShowsItsRow) {
  launch(2);
  until(kGo + 0.1);
  for (const LapRowCase& row : kLapRows) {
    SCOPED_TRACE("lap " + std::to_string(row.lap));
    while (laps->lapsDone < row.lap) cross();
    frames(2);
    EXPECT_EQ(text("myLaps"), std::to_string(row.lap));
    for (const char* name : row.on) EXPECT_TRUE(active(name)) << name;
    for (const char* name : row.off) EXPECT_FALSE(active(name)) << name;
  }
}

TEST_F(RaceEnd, EveryColliderThatComesInIsALap) {
  launch(1);
  frames(1);
  for (const char* other : {"character", "jimBody", "zone3", "world"}) engine.scene().triggerEnter(lapLine(), object(other));
  engine.scene().triggerExit(lapLine(), object("character"));
  EXPECT_EQ(laps->lapsDone, 4);
  EXPECT_EQ(text("myLaps"), "4");
  EXPECT_TRUE(laps->enter);
  EXPECT_FALSE(laps->exit);
}

// The finish's seconds after the eleventh crossing: what is on by then.
struct FinishMoment {
  double after;
  std::vector<const char*> on;
  std::vector<const char*> off;
};

TEST_F(RaceEnd, TheFinishComesInItsSecondsAndAsksForOneAdvert) {
  store.write("SavedHighScore", 50);
  h.adverts.setAnswer("RaceFinish", AdAnswer::Ready);
  launch(4);
  frames(1);
  // The lap line sets up the advert service as the race starts.
  EXPECT_GE(h.adverts.initializations(), 1);
  EXPECT_EQ(h.adverts.lastGameId(), kGameId);
  until(kGo + 0.1);
  h.run.TotalScore = 30;
  crossTo(LapManagement::kFinalLap);
  const double finished = now();
  const FinishMoment moments[] = {
      {1.95, {"raceFinish"}, {"finishCamDon", "racefinMenu"}},
      {2.05, {"finishCamDon"}, {"racefinMenu", "finishCamJim", "finishCamTom"}},
      {4.95, {}, {"racefinMenu"}},
      {5.05, {"racefinMenu"}, {"highScoreEnd"}},
      {6.05, {"highScoreEnd"}, {"highestScore"}},
      {7.05, {"highestScore"}, {"yourScoreText"}},
      {8.05, {"yourScoreText"}, {"finalScore"}},
      {9.05, {"finalScore"}, {"leaveMenu"}},
      {10.05, {"leaveMenu"}, {}},
  };
  for (const FinishMoment& m : moments) {
    until(finished + m.after);
    SCOPED_TRACE(m.after);
    for (const char* name : m.on) EXPECT_TRUE(active(name)) << name;
    for (const char* name : m.off) EXPECT_FALSE(active(name)) << name;
    EXPECT_EQ(h.adverts.counts("RaceFinish").asked, 0);
  }
  EXPECT_EQ(drawingCamera(engine.scene()), object("finishCamDon").get<Camera>());
  // Until the check the numbers show what the scene gave them.
  EXPECT_EQ(text("finalScore"), "0");
  until(finished + 11.05);
  EXPECT_EQ(text("finalScore"), "30");
  EXPECT_EQ(text("highestScore"), "50");
  EXPECT_EQ(h.adverts.counts("RaceFinish").shown, 1);

  // Staying at eleven, and crossing again, starts nothing more and changes
  // nothing on screen.
  const std::vector<std::string> shown = activeObjects();
  until(finished + 30.0);
  crossTo(LapManagement::kFinalLap + 1);
  until(finished + 45.0);
  EXPECT_EQ(activeObjects(), shown);
  // The spin goes on bringing the line round; the hidden counter keeps count.
  EXPECT_GE(laps->lapsDone, 12);
  EXPECT_EQ(text("myLaps"), std::to_string(laps->lapsDone));
  EXPECT_EQ(h.adverts.counts("RaceFinish").shown, 1);
  EXPECT_EQ(h.adverts.counts("RaceFinish").asked, 1);
}

// Each finish camera moves its own way once on: the gliders close in on the
// runner, the circlers keep their distance, the turntable's camera keeps it
// too and puts the race camera out (so it comes last).
struct FinishMoveCase {
  int character;
  const char* camera;
  bool closesIn;
  bool raceCameraOff;
};

TEST_F(RaceEnd, EachFinishCameraMovesItsOwnWay) {
  const FinishMoveCase cases[] = {{1, "finishCamJim", true, false},  {3, "finishCamKim", true, false},
                                  {4, "finishCamDon", false, false}, {5, "finishCamTom", true, false},
                                  {2, "finishCamBob", false, true}};
  launch(1);
  frames(1);
  const glm::vec3 focus = object("finishFocus").position();
  for (const FinishMoveCase& c : cases) {
    SCOPED_TRACE(c.camera);
    laps->CharacterImport = c.character;
    laps->FinishCamera();
    frames(1);
    const Camera* camera = drawingCamera(engine.scene());
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera, object("raceCamera").get<Camera>());
    const glm::vec3 before = camera->object().position();
    until(now() + 4.0);
    const glm::vec3 after = camera->object().position();
    EXPECT_GT(glm::distance(before, after), 0.3f) << "on the move";
    const float closer = glm::distance(before, focus) - glm::distance(after, focus);
    if (c.closesIn) EXPECT_GT(closer, 0.5f);
    else EXPECT_NEAR(closer, 0.0f, 0.01f);
    EXPECT_EQ(active("raceCamera"), !c.raceCameraOff);
    object(c.camera).setActive(false);
  }
}

TEST_F(RaceEnd, TwoCrossingsInOneFrameStillEndTheRace) {
  launch(1);
  until(kGo + 0.1);
  crossTo(LapManagement::kFinalLap - 1);
  engine.scene().triggerEnter(lapLine(), object("character"));
  engine.scene().triggerEnter(lapLine(), object("jimBody"));
  frames(1);
  ASSERT_EQ(laps->lapsDone, 12);
  EXPECT_FALSE(active("characterAction"));
  EXPECT_FALSE(active("exit"));
  until(now() + 11.1);
  EXPECT_TRUE(active("finishCamJim"));
  EXPECT_TRUE(active("leaveMenu"));
}

// The score check: the stored high score, the race's score, and what the
// panel and the save show afterwards. The new high score comes last, as its
// banner stays for the rest of the race.
struct ScoreCase {
  const char* name;
  int32_t stored;
  int32_t score;
  bool newHighScore;
};

const ScoreCase kScores[] = {
    {"equal", 250, 250, false},
    {"nothingAgainstNothing", 0, 0, false},
    {"lower", 300, 40, false},
    {"greater", 100, 250, true},
};

TEST_F(RaceEnd, OnlyAStrictlyGreaterScoreIsANewHighScore) {
  launch(1);
  frames(1);
  for (const ScoreCase& c : kScores) {
    SCOPED_TRACE(c.name);
    h.run.TotalScore = c.score;
    h.run.TotalHighScore = c.stored;
    store.write("SavedHighScore", c.stored);
    store.writes.clear();
    frames(1); // the score board takes up the statics
    laps->CheckScore();
    const int32_t best = c.newHighScore ? c.score : c.stored;
    EXPECT_EQ(text("finalScore"), std::to_string(c.score));
    EXPECT_EQ(text("highestScore"), std::to_string(best));
    EXPECT_EQ(h.run.TotalHighScore, best);
    EXPECT_EQ(store.read("SavedHighScore"), best);
    EXPECT_EQ(store.writes.size(), c.newHighScore ? 1u : 0u);
    until(now() + 3.1);
    EXPECT_EQ(active("newHighScore"), c.newHighScore);
    EXPECT_EQ(active("fireFunny"), c.newHighScore);
  }
}

// A race that becomes the best keeps its score at each crossing in the save;
// the next race shows at each crossing how it stands against them, and a
// race that is no new best leaves them alone.
TEST_F(RaceEnd, TheBestRaceKeepsItsCrossingsAndTheNextIsMeasuredByThem) {
  // {the race score as each crossing is made}, race by race: 40 is a new
  // best over nothing, 30 is not, 50 is.
  const std::vector<std::vector<int32_t>> races = {{0, 10, 10, 20, 20, 20, 30, 30, 30, 40, 40},
                                                   {10, 10, 10, 10, 10, 10, 10, 10, 20, 20, 30},
                                                   {0, 0, 0, 20, 20, 20, 30, 30, 40, 50, 50}};
  const std::vector<std::vector<std::string>> told = {
      {"", "", "", "", "", "", "", "", "", ""},
      {"+10 on your best", "level with your best", "level with your best", "-10", "-10", "-10", "-20", "-20", "-10", "-20"},
      {"level with your best", "-10", "-10", "level with your best", "level with your best", "level with your best",
       "level with your best", "level with your best", "+10 on your best", "+10 on your best"}};
  for (size_t r = 0; r < races.size(); ++r) {
    SCOPED_TRACE(r);
    launch(3);
    until(kGo + 0.1);
    for (size_t crossing = 0; crossing < races[r].size(); ++crossing) {
      h.run.TotalScore = races[r][crossing];
      cross();
      if (crossing + 1 == size_t(LapManagement::kFinalLap)) break; // the panel hides the laps
      EXPECT_EQ(active("myLaps/pace"), !told[r][crossing].empty()) << crossing + 1;
      if (!told[r][crossing].empty()) {
        EXPECT_EQ(text("myLaps/pace"), told[r][crossing]) << crossing + 1;
      }
    }
    until(now() + 11.1);
  }
  EXPECT_EQ(store.readBestRaceLap(1), 0);
  EXPECT_EQ(store.readBestRaceLap(10), 50);
  EXPECT_EQ(store.readBestRaceLap(11), 50);
  EXPECT_EQ(store.read("SavedHighScore"), 50);
}

// The laps read as a count of the race's crossings.
TEST_F(RaceEnd, TheLapsReadOutOfEleven) {
  launch(1);
  until(kGo + 0.1);
  EXPECT_EQ(text("myLaps"), "0");
  EXPECT_EQ(text("myLaps/lapsOf"), "/ 11");
  crossTo(4);
  EXPECT_EQ(text("myLaps"), "4");
  EXPECT_TRUE(active("myLaps/lapsOf"));
}

// One moment of the joke: seconds after its start, and what shows.
struct JokeMoment {
  double after;
  std::vector<const char*> on;
  std::vector<const char*> off;
};

TEST_F(RaceEnd, ANewHighScoreOffersTheJokeAndItsPicturesFollow) {
  launch(5);
  until(kGo + 0.1);
  h.run.TotalScore = 90;
  crossTo(LapManagement::kFinalLap);
  const double checked = now() + 11.0;
  Button& joke = *object("fireFunny").get<Button>();
  const JokeMoment offered[] = {
      {0.95, {}, {"newHighScore", "fireFunny", "tapMeFunny"}},
      {1.05, {"newHighScore", "fireFunny"}, {"tapMeFunny"}},
      {2.95, {"fireFunny"}, {"tapMeFunny"}},
      {3.05, {"fireFunny", "tapMeFunny"}, {}},
  };
  for (const JokeMoment& m : offered) {
    until(checked + m.after);
    SCOPED_TRACE(m.after);
    for (const char* name : m.on) EXPECT_TRUE(active(name)) << name;
    for (const char* name : m.off) EXPECT_FALSE(active(name)) << name;
    EXPECT_EQ(joke.interactable(), m.after > 3.0);
  }
  AudioSource& fart = *object("fireFunny").get<AudioSource>();
  EXPECT_EQ(fart.plays(), 0) << "showing the button is silent";

  ASSERT_TRUE(joke.press());
  const double tapped = now();
  EXPECT_EQ(fart.plays(), 1);
  EXPECT_FALSE(active("fireFunny"));
  EXPECT_FALSE(active("tapMeFunny"));
  EXPECT_TRUE(active("newHighScore"));
  const JokeMoment pictures[] = {
      {0.95, {}, {"explosionEnd", "winboom"}},
      {1.05, {"explosionEnd"}, {"winboom"}},
      {3.05, {"winboom"}, {"explosionEnd", "winKapow"}},
      {5.05, {"winKapow"}, {"winboom", "winPow"}},
      {7.05, {"winPow"}, {"winKapow"}},
      {9.05, {}, {"explosionEnd", "winboom", "winKapow", "winPow"}},
  };
  for (const JokeMoment& m : pictures) {
    until(tapped + m.after);
    SCOPED_TRACE(m.after);
    for (const char* name : m.on) EXPECT_TRUE(active(name)) << name;
    for (const char* name : m.off) EXPECT_FALSE(active(name)) << name;
  }
}

TEST_F(RaceEnd, WithNoCharacterTheRaceStillEndsWithoutAFinishCamera) {
  launch(0);
  frames(1);
  h.run.TotalScore = 10;
  crossTo(LapManagement::kFinalLap);
  until(now() + 11.05);
  for (const char* camera : {"finishCamJim", "finishCamBob", "finishCamKim", "finishCamDon", "finishCamTom"})
    EXPECT_FALSE(active(camera)) << camera;
  EXPECT_EQ(drawingCamera(engine.scene()), object("raceCamera").get<Camera>());
  EXPECT_TRUE(active("racefinMenu"));
  EXPECT_TRUE(active("leaveMenu"));
  EXPECT_EQ(text("finalScore"), "10");
}

} // namespace
} // namespace gg
