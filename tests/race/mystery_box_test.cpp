// The mystery box of laps 1 and 2 on the real race scene, with crossings
// made by hand: opening, collecting, skipping either, the light's blinks,
// and where the bonus reaches the save.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "race/lap_management.h"
#include "shell/characters/roster.h"
#include "shell/global_score.h"
#include "tests/race/race_fixture.h"

namespace gg {
namespace {

using MysteryBox = test::RaceFixture;

const char* const kGems[] = {"gem1", "gem2", "gem3", "gem4", "gem5", "gem6", "gem7", "gem8"};
// Indexed by character number less one, so character 3 has kimWorld. The tests loop up to
// roster::kCount, which must not exceed the length of this list.
const char* const kWorlds[] = {"jimWorld", "bobWorld", "kimWorld", "donWorld", "tomWorld"};

int gemsShown(MysteryBox& t) {
  int shown = 0;
  for (const char* gem : kGems) shown += t.active(gem);
  return shown;
}

// ASSERT_TRUE returns from this helper alone, so after a failed press the test that called it
// carries on to its next line.
void press(MysteryBox& t, const char* name) { ASSERT_TRUE(t.object(name).get<Button>()->press()) << name; }

// Seconds after a press, and how many gems show then.
struct GemMoment {
  double after;
  int gems;
  bool burst;
  bool box2;
};

// Runs the moments from `since` on: the gems shown, the burst `burst` and
// the open box as each moment says; the closed box never comes back.
void expectGems(MysteryBox& t, std::span<const GemMoment> moments, double since, const char* burst) {
  for (const GemMoment& m : moments) {
    t.until(since + m.after);
    SCOPED_TRACE(m.after);
    EXPECT_EQ(gemsShown(t), m.gems);
    EXPECT_EQ(t.active(burst), m.burst);
    EXPECT_EQ(t.active("mysteryBox/box2"), m.box2);
    EXPECT_FALSE(t.active("mysteryBox/box1")) << "an opened box stays open";
  }
}

TEST_F(MysteryBox, OpenedOnLapOneAndCollectedOnLapTwo) {
  launch(1);
  until(kGo + 0.1);
  cross();
  EXPECT_TRUE(active("mysteryBox/box1"));
  press(*this, "clickMysteryCanvas");
  const double opened = now();
  EXPECT_TRUE(laps->boxExploded);
  EXPECT_FALSE(active("clickMysteryCanvas"));
  EXPECT_FALSE(active("mysteryBox/box1"));
  // The counts fit one gem every 0.1 s: four by 0.4 s, eight by 0.8 s. The later samples fall
  // halfway between two steps, so a frame of rounding does not change the count.
  const GemMoment reveal[] = {
      {0.0, 0, true, true}, {0.15, 1, true, true}, {0.45, 4, true, true}, {0.85, 8, true, true}, {1.85, 8, false, false},
  };
  expectGems(*this, reveal, opened, "explosion");

  // A score already on the board tells adding from setting: the bonus has to give 1040, not 1000.
  h.run.TotalScore = 40;
  cross();
  EXPECT_TRUE(active("collectMysteryCanvas"));
  press(*this, "collectMysteryCanvas");
  const double collected = now();
  EXPECT_EQ(h.run.TotalScore, 1040);
  EXPECT_EQ(store.read("SavedScore"), 0) << "the bonus waits for the next zone score";
  EXPECT_TRUE(active("jimWorld"));
  EXPECT_FALSE(active("originalWorld"));
  EXPECT_FALSE(active("collectMysteryCanvas"));
  // The reveal run backwards: at 0.45 s four gems have gone and four are left. The open box is
  // away from the start, as it went before the crossing.
  const GemMoment clearing[] = {
      {0.0, 8, true, false}, {0.15, 7, true, false}, {0.45, 4, true, false}, {0.85, 0, true, false}, {1.85, 0, false, false},
  };
  expectGems(*this, clearing, collected, "expoCollected");
  frames(2);
  EXPECT_FALSE(active("collectMysteryCanvas")) << "collected, the prompt stays away";
}

TEST_F(MysteryBox, NeverOpenedItIsStillCollectedOnLapTwoForTheCharactersPlanet) {
  launch(3);
  until(kGo + 0.1);
  crossTo(2);
  frames(1);
  EXPECT_FALSE(active("mysteryBox/box1"));
  EXPECT_FALSE(active("clickMysteryCanvas"));
  press(*this, "collectMysteryCanvas");
  EXPECT_EQ(h.run.TotalScore, 1000);
  EXPECT_TRUE(active("kimWorld"));
  EXPECT_FALSE(active("originalWorld"));
  // By two seconds a clearing is over, as the 1.85 s sample in the test above shows. Gems that
  // were never revealed must not be left on by it.
  until(now() + 2.0);
  EXPECT_EQ(gemsShown(*this), 0);
  EXPECT_FALSE(active("mysteryBox/box2"));
}

TEST_F(MysteryBox, EachCharacterHasAPlanetOfItsOwn) {
  launch(1);
  frames(1);
  for (int character = 1; character <= roster::kCount; ++character) {
    SCOPED_TRACE(character);
    // Puts the planets back to the starting state, so each result comes from this one ChangeWorld
    // call and not from the character before.
    for (const char* world : kWorlds) object(world).setActive(false);
    object("originalWorld").setActive(true);
    laps->CharacterImport = character;
    laps->ChangeWorld();
    for (int other = 1; other <= roster::kCount; ++other)
      EXPECT_EQ(active(kWorlds[other - 1]), other == character) << kWorlds[other - 1];
    EXPECT_FALSE(active("originalWorld"));
  }
}

TEST_F(MysteryBox, WithNoCharacterTheBonusKeepsThePlanet) {
  launch(0);
  frames(1);
  crossTo(2);
  press(*this, "collectMysteryCanvas");
  EXPECT_EQ(h.run.TotalScore, 1000);
  EXPECT_TRUE(active("originalWorld"));
  for (const char* world : kWorlds) EXPECT_FALSE(active(world)) << world;
}

TEST_F(MysteryBox, OpenedAndNeverCollectedTheGemsStayToTheEnd) {
  launch(3);
  until(kGo + 0.1);
  cross();
  press(*this, "clickMysteryCanvas");
  until(now() + 2.0);
  crossTo(LapManagement::kFinalLap);
  until(now() + 12.0);
  EXPECT_EQ(gemsShown(*this), LapManagement::kGems);
  EXPECT_FALSE(active("collectMysteryCanvas")) << "the offer goes with the race";
  EXPECT_TRUE(active("originalWorld"));
}

TEST_F(MysteryBox, TheLightBlinksFourteenStepsThenStaysOff) {
  launch(2);
  until(kGo + 0.1);
  cross();
  const double started = now() - 1.0 / 60.0; // the row ran in the crossing's frame
  for (int step = 1; step <= LapManagement::kLightSteps; ++step) {
    // Samples the middle of each one-second step: step 1 at 0.5 s is on, step 2 at 1.5 s is off,
    // and step 14 at 13.5 s is off. Half a second of slack on either side absorbs frame rounding.
    until(started + double(step - 1) + 0.5);
    EXPECT_EQ(active("spotLight1"), step % 2 == 1) << "step " << step;
  }
  until(started + 20.0);
  EXPECT_FALSE(active("spotLight1"));
}

TEST_F(MysteryBox, LapTwoStopsTheLightAsItsLastBlinkLeftIt) {
  launch(2);
  until(kGo + 0.1);
  cross();
  until(now() + 2.5); // the third step: on
  cross();
  // Left blinking, the light would be 7.5 s in by now, in the eighth step, which is off. Finding
  // it on shows that the second crossing stopped the sequence and did not reset the light.
  until(now() + 5.0);
  EXPECT_TRUE(active("spotLight1"));
}

TEST_F(MysteryBox, TheBonusReachesTheHighScoreAtTheFinishButNotTheSavedScore) {
  // Distinct starting values show which record moves: the 1000 beats the stored 500, while 70 must
  // survive because no zone is scored here.
  store.write("SavedScore", 70);
  store.write("SavedHighScore", 500);
  launch(4);
  until(kGo + 0.1);
  crossTo(2);
  press(*this, "collectMysteryCanvas");
  crossTo(LapManagement::kFinalLap);
  until(now() + 11.1);
  EXPECT_EQ(store.read("SavedHighScore"), 1000);
  EXPECT_EQ(store.read("SavedScore"), 70);
  EXPECT_EQ(text("highestScore"), "1000");
}

// Where `world` shows on the reference screen through the race camera.
glm::vec2 onScreen(MysteryBox& t, glm::vec3 world) {
  const Camera& camera = *t.object("raceCamera").get<Camera>();
  // Projection and view take the point to clip space, and dividing by w gives -1 to 1 across the
  // picture. The point has to be in front of the camera: behind it w is negative and the result is
  // mirrored.
  const glm::vec4 clip = camera.projection(kReferenceSize.x / kReferenceSize.y) * camera.view() * glm::vec4(world, 1.0f);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // y is flipped because screen y grows downwards: an ndc y of 1 maps to 0, the top edge, and ndc
  // (0, 0) maps to the centre.
  return {(ndc.x + 1.0f) * 0.5f * kReferenceSize.x, (1.0f - ndc.y) * 0.5f * kReferenceSize.y};
}

// The prompts say how, and what they say works: a tap on the hopping box
// opens it, a tap on the gems collects them; neither counts while its
// prompt is away.
TEST_F(MysteryBox, ATapOnTheBoxOpensItAndATapOnTheGemsCollectsThem) {
  launch(2);
  until(kGo + 0.1);
  const auto tapAt = [&](glm::vec3 world) {
    h.input.queuePress(onScreen(*this, world));
    frames(1);
  };
  const glm::vec3 box = object("mysteryBox/box1").position() + glm::vec3(0, 0.5f, 0);
  const glm::vec3 gems = object("mysteryBox").position() + glm::vec3(0, 1.8f, 0);
  tapAt(box);
  EXPECT_FALSE(laps->boxExploded) << "before lap 1 the box is not there";
  cross();
  EXPECT_EQ(text("clickMysteryCanvas"), "Tap the box to open it!");
  const float rest = object("mysteryBox/box1").localPosition().y;
  float highest = rest;
  // The peak over 40 frames is kept, because a single look could catch the box at the bottom of
  // its hop.
  for (int i = 0; i < 40; ++i) {
    frames(1);
    highest = std::max(highest, object("mysteryBox/box1").localPosition().y);
  }
  EXPECT_GT(highest, rest + 0.1f) << "the box hops";
  tapAt(gems);
  EXPECT_FALSE(laps->boxCollected) << "no gems to collect on lap 1";
  // The position is read again because the hop has moved the box since the earlier point was
  // taken.
  tapAt(object("mysteryBox/box1").position() + glm::vec3(0, 0.5f, 0));
  EXPECT_TRUE(laps->boxExploded);
  until(now() + 2.0);
  cross();
  EXPECT_EQ(text("collectMysteryCanvas"), "Tap the gems: +1000!");
  tapAt(gems);
  EXPECT_TRUE(laps->boxCollected);
  EXPECT_EQ(h.run.TotalScore, 1000);
  EXPECT_FALSE(active("collectMysteryCanvas"));
}

} // namespace
} // namespace gg
