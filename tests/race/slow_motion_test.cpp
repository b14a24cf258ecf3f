// The race's slow motion: how deep it goes and how fast it climbs back, early
// and late in the race; the big fart that sets it off; and the physics and
// the next scene after it.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "app/scene_table.h"
#include "platform/rigid_body.h"
#include "platform/ui/button.h"
#include "race/character_choice.h"
#include "race/point_scorers.h"
#include "race/point_scorers_global.h"
#include "race/time_manager.h"
#include "shell/run_state.h"
#include "shell/scene_index.h"
#include "tests/case_names.h"
#include "tests/harness.h"

namespace gg {
namespace {

using test::kFrame;

constexpr double kGo = 12.5;

// Jim's race, in 60 Hz frames of real time.
struct Race {
  test::Harness h{gameScenes()};
  Engine& engine = h.engine;
  Clock& clock = engine.clock();
  CharacterChoice* choice = nullptr;
  TimeManager* slowMotion = nullptr;

  Race() {
    resetRun(h.run);
    h.run.CharacterType = 1;
    engine.launch(scenes::Race);
    choice = engine.scene().findComponent<CharacterChoice>();
    slowMotion = engine.scene().findComponent<TimeManager>();
  }
  // Frames until `seconds` of game time have passed since the race began.
  void until(double seconds) {
    while (clock.time() < seconds - 1e-9) engine.frame(kFrame);
  }
  // Real seconds of frames until the time scale is back to 1.
  double recovery() {
    double real = 0.0;
    while (clock.timeScale() < 1.0 && real < 60.0) {
      engine.frame(kFrame);
      real += kFrame;
    }
    return real;
  }
  void realSeconds(double seconds) {
    for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) engine.frame(kFrame);
  }
  // A fart with the runner standing in the first `zones` scoring zones.
  void fartIn(int zones) {
    const auto& all = engine.scene().findComponent<PointScorersGlobal>()->allPointers;
    for (int i = 0; i < zones; ++i) engine.scene().triggerEnter(*all[size_t(i)], *choice->jimBody);
    ASSERT_TRUE(choice->characterAction->get<Button>()->press());
  }
};

struct SlowMotionCase {
  const char* what;
  double at;            // seconds of game time after the race began
  double scale;         // the time scale at once
  double step;          // the physics step at once, and ever after
  double afterOneSecond; // the time scale one real second on
  double back;          // real seconds until the time scale is 1 again
};

class SlowMotion : public ::testing::TestWithParam<SlowMotionCase> {};

TEST_P(SlowMotion, DropsAtOnceAndClimbsBackInRealTime) {
  const SlowMotionCase& c = GetParam();
  Race race;
  ASSERT_NE(race.slowMotion, nullptr);
  race.until(c.at);
  ASSERT_TRUE(race.slowMotion->invoke("DoSlowmotion"));
  EXPECT_NEAR(race.clock.timeScale(), c.scale, 1e-7);
  EXPECT_NEAR(race.clock.fixedDeltaTime(), c.step, 1e-9);
  race.realSeconds(1.0);
  EXPECT_NEAR(race.clock.timeScale(), c.afterOneSecond, 1e-6);
  EXPECT_NEAR(1.0 + race.recovery(), c.back, kFrame);
  EXPECT_NEAR(race.clock.fixedDeltaTime(), c.step, 1e-9) << "the step keeps its slow size";

  // A second slow motion halfway up starts the climb again from the bottom.
  race.slowMotion->DoSlowmotion();
  race.realSeconds(c.back / 2.0);
  EXPECT_GT(race.clock.timeScale(), 0.4);
  race.slowMotion->DoSlowmotion();
  EXPECT_NEAR(race.clock.timeScale(), c.scale, 1e-7);
  EXPECT_NEAR(race.recovery(), c.back, kFrame);
}

INSTANTIATE_TEST_SUITE_P(Race, SlowMotion,
                         ::testing::Values(SlowMotionCase{"early in the race", 30.0, 0.02, 0.001, 0.22, 4.9},
                                           SlowMotionCase{"late in the race", 100.0, 0.01, 0.0001, 0.01 + 1.0 / 7.0, 6.93}),
                         test::NamedByWhat{});

TEST(SlowMotionEvent, AFartBlowingTwoPropsAwaySetsItOffAndOneDoesNot) {
  // {zones the runner stands in, the time scale after the fart}
  const std::pair<int, double> cases[] = {{0, 1.0}, {1, 1.0}, {2, 0.02}, {3, 0.02}};
  for (const auto& [zones, scale] : cases) {
    SCOPED_TRACE(zones);
    Race race;
    race.until(kGo + 0.05);
    race.fartIn(zones);
    EXPECT_NEAR(race.clock.timeScale(), scale, 1e-7);
  }
}

// After slow motions the physics, stepped in tiny steps and then in capped
// stretched ones, has turned the planet as far as in a race without them at
// the same game time: shortly after the first, and long after two early and
// two late ones (whose 0.0001 s step stays for the rest of the race).
TEST(SlowMotionEvent, ThePlanetKeepsPaceWithGameTime) {
  Race plain, slowed;
  const auto expectInStep = [&](const char* when) {
    plain.until(slowed.clock.time());
    const glm::quat a = plain.choice->world->rotation(), b = slowed.choice->world->rotation();
    EXPECT_LT(glm::angle(a * glm::inverse(b)), 0.05f) << when;
    EXPECT_NEAR(slowed.choice->world->get<RigidBody>()->angularVelocity().x,
                plain.choice->world->get<RigidBody>()->angularVelocity().x, 0.01f)
        << when;
  };
  for (const double at : {30.0, 45.0, 70.0, 85.0}) {
    slowed.until(at);
    slowed.slowMotion->DoSlowmotion();
    slowed.recovery();
    if (at == 30.0) {
      slowed.until(slowed.clock.time() + 8.0);
      expectInStep("shortly after the first slow motion");
    }
  }
  ASSERT_NEAR(slowed.clock.fixedDeltaTime(), 0.0001, 1e-9);
  slowed.until(100.0);
  expectInStep("long after four slow motions");
}

TEST(SlowMotionEvent, LeavingTheRaceMidwayRestoresNormalTime) {
  Race race;
  const auto press = [&](const char* name) { return race.engine.scene().find(name)->get<Button>()->press(); };
  // A pause early on leaves the pause screen's buttons ready inside it, so
  // the way out is two presses away in the slow motion.
  race.until(8.0);
  ASSERT_TRUE(press("exit"));
  race.until(10.5);
  ASSERT_TRUE(press("continuebutt"));
  race.until(30.0);
  race.slowMotion->DoSlowmotion();
  race.realSeconds(1.0);
  ASSERT_TRUE(press("exit"));
  ASSERT_TRUE(press("exitbutt"));
  race.engine.frame(kFrame);
  ASSERT_EQ(race.engine.scene().buildIndex(), scenes::MainMenu);
  EXPECT_EQ(race.clock.timeScale(), 1.0);
  EXPECT_EQ(race.clock.fixedDeltaTime(), ClockSettings{}.fixedStep);
}

} // namespace
} // namespace gg
