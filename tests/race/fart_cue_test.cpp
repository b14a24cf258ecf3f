// What the race tells the player about farts: when a press would score (the
// zones' glows and the pulsing button), what a fart did (points over the
// props, a combo, a kind note for one that scored nothing) and the first
// race's hint, on the real race scene with the zones entered by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/rect.h"
#include "race/character_choice.h"
#include "race/fart_feedback.h"
#include "race/point_scorers_global.h"
#include "tests/race/race_fixture.h"
#include "tests/screen_check.h"

namespace gg {
namespace {

struct FartCues : test::RaceFixture {
  CharacterChoice* choice = nullptr;
  PointScorersGlobal* zones = nullptr;

  void launch(int character) {
    RaceFixture::launch(character);
    choice = engine.scene().findComponent<CharacterChoice>();
    zones = engine.scene().findComponent<PointScorersGlobal>();
  }
  Object& zone(int index) { return *zones->allPointers[size_t(index)]; }
  Object& body() { return *choice->bobBody; }
  void enter(int index) { engine.scene().triggerEnter(zone(index), body()); }
  void leave(int index) { engine.scene().triggerExit(zone(index), body()); }
  // The zones whose glows are on, by their place in the list.
  std::vector<int> lit() {
    std::vector<int> on;
    for (size_t i = 0; i < zones->allPointers.size(); ++i)
      if (engine.scene().find(zones->allPointers[i]->path() + "/glow")->activeInScene()) on.push_back(int(i));
    return on;
  }
  glm::vec2 buttonSize() { return choice->characterAction->get<UiRect>()->settings.size; }
  // Whether the button's size changes over the next half second.
  bool buttonPulses() {
    const glm::vec2 first = buttonSize();
    bool changed = false;
    for (int i = 0; i < 30; ++i) {
      frames(1);
      changed = changed || buttonSize() != first;
    }
    return changed;
  }
  int shown(const char* prefix) {
    int count = 0;
    for (const auto& each : engine.scene().objects())
      count += each->name().starts_with(prefix) && each->activeInScene();
    return count;
  }
  // The press, and the frames until the button works again.
  void fartAndRecharge() {
    choice->CharacterClicked();
    until(now() + CharacterChoice::kRecharge + 0.05);
  }
};

TEST_F(FartCues, TheZonesAPressWouldScoreGlowAndTheButtonPulsesOnlyWhileItIsReady) {
  launch(2);
  frames(1);
  const glm::vec2 size = buttonSize();
  enter(0);
  frames(1);
  EXPECT_EQ(lit(), std::vector<int>{}) << "no fart button before GO, nothing to cue";
  until(kGo + 0.1);
  EXPECT_EQ(lit(), std::vector<int>{0});
  enter(4);
  frames(1);
  EXPECT_EQ(lit(), (std::vector<int>{0, 4}));
  EXPECT_TRUE(buttonPulses());
  choice->CharacterClicked();
  frames(1);
  EXPECT_EQ(lit(), std::vector<int>{}) << "charging: a press would do nothing";
  EXPECT_FALSE(buttonPulses());
  EXPECT_EQ(buttonSize(), size);
  until(now() + CharacterChoice::kRecharge);
  leave(0);
  leave(4);
  frames(1);
  EXPECT_EQ(lit(), std::vector<int>{}) << "in no zone, a fart would score nothing";
  EXPECT_EQ(buttonSize(), size);
}

TEST_F(FartCues, EachBlownPropShowsItsPointsAndTwoAtOnceBurstIntoACombo) {
  launch(2);
  until(kGo + 0.1);
  enter(1);
  fartAndRecharge();
  EXPECT_EQ(shown("combo"), 0) << "one prop is no combo";
  enter(2);
  enter(7);
  choice->CharacterClicked();
  frames(1);
  EXPECT_EQ(shown("points"), 3) << "the first zone still counts as entered";
  EXPECT_EQ(text("combo"), "x3!");
  EXPECT_TRUE(active("combo"));
  for (const auto& each : engine.scene().objects())
    if (each->name().starts_with("points") && each->activeInScene()) {
      EXPECT_EQ(each->get<Text>()->text(), "+10");
    }
  // In real time, though the combo's slow motion stills the game.
  for (int i = 0; i < 150; ++i) frames(1);
  EXPECT_EQ(shown("points"), 0);
  EXPECT_FALSE(active("combo"));
}

TEST_F(FartCues, AFartThatScoresNothingSaysSoTheFirstThreeTimesInASave) {
  launch(2);
  until(kGo + 0.1);
  for (int fart = 1; fart <= 4; ++fart) {
    SCOPED_TRACE(fart);
    choice->CharacterClicked();
    frames(1);
    ASSERT_EQ(zones->scoredZones.size(), 0u) << "the runner is between zones";
    EXPECT_EQ(active("missNote"), fart <= 3);
    until(now() + CharacterChoice::kRecharge + 0.05);
    EXPECT_FALSE(active("missNote")) << "gone before the next press can come";
  }
  EXPECT_EQ(store.readSetting(FartFeedback::kMissNotesGiven), 3);
  launch(2);
  until(kGo + 0.1);
  choice->CharacterClicked();
  frames(1);
  EXPECT_FALSE(active("missNote")) << "the save has heard it";
}

// A fart the moment the race starts: its note stands clear of the GO sign at
// every shape a phone or tablet is held sideways.
TEST_F(FartCues, TheNoteOfAFartAtGoStandsClearOfTheGoSign) {
  launch(2);
  until(kGo + 0.1);
  choice->CharacterClicked();
  frames(1);
  ASSERT_TRUE(active("missNote"));
  ASSERT_TRUE(active("countGo"));
  for (glm::ivec2 window : test::kLandscapeWindows) {
    const Layout layout(window);
    EXPECT_FALSE(test::overlap(layout.rectOf(object("missNote")), layout.rectOf(object("countGo"))))
        << test::describe(window);
  }
}

TEST_F(FartCues, ASavesFirstRaceShowsTheHintFromGoUntilTheFirstScoringFart) {
  launch(2);
  until(kGo + 1.9);
  EXPECT_FALSE(active("fartHint")) << "the GO sign has the place";
  until(kGo + 2.1);
  EXPECT_TRUE(active("fartHint"));
  fartAndRecharge();
  EXPECT_TRUE(active("fartHint")) << "a fart that scored nothing leaves it";
  enter(3);
  choice->CharacterClicked();
  frames(1);
  EXPECT_FALSE(active("fartHint"));
  EXPECT_EQ(store.readSetting(FartFeedback::kHintShown), 1);
  launch(4);
  until(kGo + 3.0);
  EXPECT_FALSE(active("fartHint")) << "once a save";
}

} // namespace
} // namespace gg
