// The prank timer: the prank fart on time under uneven frames, the countdown,
// the shared power-fart budget, short sound lists and the cut at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "app/scene_table.h"
#include "platform/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "prank/attack_manager.h"
#include "prank/prank_scene.h"
#include "tests/harness.h"

namespace gg {
namespace {

using test::Harness;

struct Delay {
  const char* button;
  double seconds;
};

constexpr Delay kDelays[] = {{"secs10", 10}, {"secs20", 20}, {"secs30", 30},
                             {"minute1", 60}, {"minute2", 120}, {"minute3", 180}};

// Frame times of a phone having a bad day: smooth, dropped frames, hitches
// right up to the engine's stall clamp.
constexpr std::array kUnevenFrames = {1.0 / 60, 1.0 / 24, 0.09, 1.0 / 144, 0.2, 1.0 / 60, 0.25, 1.0 / 30, 0.013};

struct PrankTest : ::testing::Test {
  Harness h{gameScenes()};
  size_t nextFrame = 0;

  AttackManager& attack() { return *h.scene().findComponent<AttackManager>(); }
  bool shown(const char* name) { return h.object(name).activeInScene(); }
  void press(const char* name) { ASSERT_TRUE(h.object(name).get<Button>()->press()) << name; }
  int plays(Object* sound) { return sound->get<AudioSource>()->plays(); }
  double now() { return h.engine.clock().time(); }
  // One frame of the uneven pattern; returns its length.
  double unevenFrame() {
    const double seconds = kUnevenFrames[nextFrame++ % kUnevenFrames.size()];
    h.frames(1, seconds);
    return seconds;
  }
  // Steady frames until `seconds` of game time have passed since launch.
  void until(double seconds) {
    while (now() < seconds - 1e-9) h.frames(1);
  }
};

TEST_F(PrankTest, ThePrankFartGoesOffAtItsDelayWithinOneUnevenFrame) {
  for (const Delay& delay : kDelays) {
    SCOPED_TRACE(delay.button);
    h.launch(3);
    const double launchedAt = now(); // the engine's clock runs on across launches
    while (now() - launchedAt < 12.0 + 0.037) unevenFrame();
    Object* prankFart = attack().fartSounds[AttackManager::kPrankFart];
    press(delay.button);
    const double fartDue = now() + delay.seconds;
    double frame = 0.0;
    while (plays(prankFart) == 0) {
      ASSERT_LT(now(), fartDue + 1.0) << "the prank fart never went off";
      frame = unevenFrame();
    }
    // On the first frame that reaches the due time: never early, and late by
    // less than the frame that carried it past.
    EXPECT_GE(now(), fartDue - 1e-9);
    EXPECT_LT(now() - fartDue, frame);
    EXPECT_TRUE(shown("kapow"));
  }
}

TEST_F(PrankTest, TheCountdownShowsTheWholeSecondsLeftOnEveryFrame) {
  h.launch(3);
  while (now() < 12.5) unevenFrame();
  press("secs30");
  const double fartAt = now() + 30.0;
  int framesSeen = 0;
  while (now() < fartAt) {
    unevenFrame();
    if (!shown("fartWait")) continue;
    ++framesSeen;
    const double left = fartAt - now();
    const int number = std::stoi(h.object("countdown").get<Text>()->text());
    EXPECT_GT(left, number - 1 - 1e-9) << "at " << now();
    EXPECT_LE(left, number + 1e-9) << "at " << now();
  }
  EXPECT_GT(framesSeen, 100);
}

TEST_F(PrankTest, EightPowerFartsShareOneBudgetAcrossTheOpeningAndTheEnd) {
  h.launch(3);
  const std::vector<Object*> sounds = attack().fartSounds; // as shuffled
  until(5.0);
  // Power fart N is entry N - 1; three now, five in the window at the end.
  for (size_t entry = 2; entry < 5; ++entry) {
    press("powa");
    EXPECT_EQ(plays(sounds[entry]), 1) << entry;
  }
  until(12.0);
  press("secs10");
  EXPECT_FALSE(shown("powa"));
  until(12.0 + 9.0);
  for (size_t entry = 5; entry < 10; ++entry) {
    press("powa");
    EXPECT_EQ(plays(sounds[entry]), 1) << entry;
  }
  press("powa");
  EXPECT_FALSE(h.object("powa").get<Button>()->interactable());
  until(12.0 + 12.0);
  EXPECT_FALSE(shown("powa"));
  for (size_t entry = 0; entry < sounds.size(); ++entry)
    EXPECT_EQ(plays(sounds[entry]), entry < 10 ? 1 : 0) << "entry " << entry;
}

TEST_F(PrankTest, TheLastSecondCutsOffEveryPleaseWaitAndPowerFartStillRunning) {
  h.launch(3);
  until(12.0);
  press("secs20");
  // Two overlapping please-waits (the second by hand) and a power fart, all
  // still running when the waiting screen goes a second before the fart.
  until(12.0 + 16.0);
  press("fartNow");
  until(12.0 + 16.5);
  attack().PleaseWait();
  until(12.0 + 18.9);
  EXPECT_TRUE(attack().invoke("PlayNum3"));
  until(12.0 + 19.0);
  EXPECT_FALSE(shown("pow")) << "a cut power fart takes its graphic with it";
  EXPECT_FALSE(attack().powerFarting);
  EXPECT_FALSE(attack().isWaiting);
  press("powa");
  until(12.0 + 26.0);
  for (const char* name : {"fartWait", "waitPlease", "pow"}) EXPECT_FALSE(shown(name)) << name;
  EXPECT_TRUE(shown("fartMaster"));
}

TEST_F(PrankTest, TheShuffleSwapsEachPositionWithOneDrawnFromTheWholeList) {
  h.launch(3);
  const std::vector<Object*> placed = attack().fartSounds;
  h.random.reseed(77);
  attack().ShuffleFarts();
  std::vector<Object*> expected = placed;
  Random draws(77);
  for (int i = 0; i < int(expected.size()); ++i) std::swap(expected[i], expected[draws.range(0, int(expected.size()))]);
  EXPECT_EQ(attack().fartSounds, expected);
}

TEST_F(PrankTest, TheOpeningAndPrankFartsAreTwoEntriesDrawnAfreshEachVisit) {
  std::vector<std::string> prankFarts;
  for (int visit = 0; visit < 6; ++visit) {
    h.launch(3);
    Object* opening = attack().fartSounds[AttackManager::kOpeningFart];
    Object* prank = attack().fartSounds[AttackManager::kPrankFart];
    EXPECT_NE(opening, prank);
    EXPECT_EQ(plays(opening), 1);
    prankFarts.push_back(prank->name());
  }
  std::sort(prankFarts.begin(), prankFarts.end());
  EXPECT_GT(std::unique(prankFarts.begin(), prankFarts.end()) - prankFarts.begin(), 1);
}

TEST(PrankShortSoundList, AVisitWithFewerSoundsThanItPlaysStaysQuietWhereTheyAreMissing) {
  for (size_t count : {0u, 1u, 2u, 5u, 9u, 10u, 12u}) {
    SCOPED_TRACE(std::to_string(count) + " sounds");
    Harness h{Harness::single([count](Scene& scene) {
      buildPrankTimer(scene);
      scene.findComponent<AttackManager>()->fartSounds.resize(count);
    })};
    testing::internal::CaptureStderr();
    h.launch();
    auto press = [&](const char* name) { h.object(name).get<Button>()->press(); };
    h.frames(5 * 60);
    for (int i = 0; i < 4; ++i) press("powa");
    h.frames(7 * 60);
    press("secs10");
    h.frames(9 * 60);
    for (int i = 0; i < 5; ++i) press("powa");
    h.frames(6 * 60);
    EXPECT_TRUE(h.object("fartMaster").activeInScene());
    // Every sound object of the scene, those left out of the list too.
    int played = 0;
    for (const auto& object : h.scene().objects())
      if (object->name().starts_with("fartSounds[")) played += object->get<AudioSource>()->plays();
    EXPECT_EQ(played, int(std::min<size_t>(count, AttackManager::kSoundsPlayed)));
    const std::string diagnostics = testing::internal::GetCapturedStderr();
    // A short list is told to the engine diagnostics, never to the game log.
    EXPECT_EQ(diagnostics.find("AttackManager: fartSounds holds") != std::string::npos,
              count < AttackManager::kSoundsPlayed);
    EXPECT_TRUE(h.log.entries().empty());
  }
}

TEST_F(PrankTest, EveryNamedControlIsAButtonAndEachAdvertHandlerAsksItsOwnPlacement) {
  h.launch(3);
  for (const char* name :
       {"secs10", "secs20", "secs30", "minute1", "minute2", "minute3", "powa", "goBack", "exitMenu", "fartNow",
        "playAgain", "mainMenu"})
    EXPECT_NE(h.object(name).get<Button>(), nullptr) << name;
  const char* handlers[] = {"ShowAd", "ShowAd2", "ShowAd3", "ShowAd4", "ShowAd5", "ShowAd6"};
  for (int n = 1; n <= 6; ++n) {
    ASSERT_TRUE(attack().invoke(handlers[n - 1]));
    for (int placement = 1; placement <= 6; ++placement)
      EXPECT_EQ(h.adverts.counts("Sneak" + std::to_string(placement)).asked, placement <= n ? 1 : 0)
          << handlers[n - 1] << " Sneak" << placement;
  }
}

} // namespace
} // namespace gg
