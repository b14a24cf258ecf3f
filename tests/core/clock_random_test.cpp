// The game clock and the shared random generator.
#include <gtest/gtest.h>

#include <set>

#include "platform/clock.h"
#include "platform/random.h"
#include "tests/harness.h"

namespace gg {
namespace {

TEST(Clock, AStallCountsAsOneClampedFrame) {
  Clock clock;
  clock.beginFrame(30.0);
  EXPECT_DOUBLE_EQ(clock.unscaledDeltaTime(), clock.settings().maxFrameTime);
  EXPECT_DOUBLE_EQ(clock.time(), clock.settings().maxFrameTime);
}

TEST(Clock, FixedStepsFollowScaledTimeAndAreCappedPerFrame) {
  Clock clock;
  int steps = 0;
  for (int i = 0; i < 50; ++i) {
    clock.beginFrame(0.02);
    steps += clock.takeFixedSteps();
  }
  EXPECT_EQ(steps, 50);
  clock.setTimeScale(0.5);
  steps = 0;
  for (int i = 0; i < 50; ++i) {
    clock.beginFrame(0.02);
    steps += clock.takeFixedSteps();
  }
  EXPECT_EQ(steps, 25);
  clock.setTimeScale(1.0);
  clock.setFixedDeltaTime(0.001);
  clock.beginFrame(0.2);
  EXPECT_EQ(clock.takeFixedSteps(), clock.settings().maxFixedStepsPerFrame);
}

struct CapCase {
  const char* name;
  double timeScale, fixedStep, frame;
  int steps;          // this frame's fixed steps
  double stepLength;  // each of them
};

void PrintTo(const CapCase& c, std::ostream* out) { *out << c.name; }

class StepCap : public testing::TestWithParam<CapCase> {};

// A frame never runs more than the cap of steps. When it owes more, the steps
// stretch to cover the frame, never past the normal step; slow motion's tiny
// step itself stays as it is while the frames owe few of them.
TEST_P(StepCap, AFrameRunsAtMostTheCapOfStepsStretchedUpToTheNormalStep) {
  const CapCase c = GetParam();
  Clock clock;
  clock.setTimeScale(c.timeScale);
  clock.setFixedDeltaTime(c.fixedStep);
  clock.beginFrame(1.0 / 60.0); // the new scale takes effect here
  clock.takeFixedSteps();
  clock.beginFrame(c.frame);
  EXPECT_EQ(clock.takeFixedSteps(), c.steps);
  EXPECT_NEAR(clock.stepLength(), c.stepLength, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Clock, StepCap,
                         testing::Values(CapCase{"NormalStep", 1.0, 0.02, 0.04, 2, 0.02},
                                         CapCase{"SlowMotionTinyStep", 0.01, 0.0001, 0.02, 2, 0.0001},
                                         CapCase{"TinyStepBackAtFullSpeed", 1.0, 0.0001, 0.02, 8, 0.0025},
                                         CapCase{"TinyStepThroughAStall", 1.0, 0.0001, 0.25, 8, 0.02},
                                         CapCase{"NormalStepThroughAStall", 1.0, 0.02, 0.25, 8, 0.02}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Clock, ASceneChangePutsTimeScaleAndFixedStepBack) {
  test::Harness h{test::Harness::single([](Scene&) {})};
  h.launch();
  h.engine.clock().setTimeScale(0.01);
  h.engine.clock().setFixedDeltaTime(0.0002);
  h.engine.loadScene(0);
  h.frames(1);
  EXPECT_DOUBLE_EQ(h.engine.clock().timeScale(), 1.0);
  EXPECT_DOUBLE_EQ(h.engine.clock().fixedDeltaTime(), 0.02);
}

TEST(Random, ASeedReplaysTheSameDraws) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.range(0, 1000);
    EXPECT_EQ(x, b.range(0, 1000));
    differs |= x != c.range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(Random, IntegersExcludeTheUpperBoundAndRealsIncludeBothEnds) {
  Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(random.range(3, 7));
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
  EXPECT_EQ(random.range(5, 5), 5);
  for (int i = 0; i < 2000; ++i) {
    const float x = random.range(-1.0f, 1.0f);
    EXPECT_GE(x, -1.0f);
    EXPECT_LE(x, 1.0f);
  }
}

} // namespace
} // namespace gg
