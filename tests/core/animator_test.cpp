// The animator: parameters by name, which state plays, playback speed, and
// the turns and lifts it gives the joints.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animator.h"
#include "tests/harness.h"

namespace gg {
namespace {

using test::Harness;
using K = AnimatorCondition::Kind;

// A stick with one joint: "Swing" swings it about x, 30 degrees either way
// once a second; "Spin" holds it turned about y; "Hop" lifts it.
AnimatorGraph stickGraph() {
  // A blend of zero lets a new state take over completely within one frame, which the tests that
  // advance a single frame and then measure the pose rely on. The blend test raises the value on
  // its own copy.
  AnimatorGraph graph;
  graph.blendSeconds = 0.0f;
  // Order is priority: when several conditions hold, the later entry wins. Rest has an empty
  // condition and stands first, so it plays only when no other state claims the joint.
  graph.states = {
      {.name = "Rest", .when = {}, .period = 1.0f, .waves = {}},
      {.name = "Swing", .when = {.kind = K::Bool, .parameter = "Swing"}, .period = 1.0f,
       .waves = {{.joint = 0, .channel = JointChannel::TurnX, .swing = 30.0f}}},
      {.name = "Spin", .when = {.kind = K::Integer, .parameter = "Mode", .value = 2}, .period = 1.0f,
       .waves = {{.joint = 0, .channel = JointChannel::TurnY, .base = 45.0f}}},
      {.name = "Hop", .when = {.kind = K::Bool, .parameter = "Hop"}, .period = 1.0f,
       .waves = {{.joint = 0, .channel = JointChannel::LiftY, .base = 0.5f}}},
  };
  return graph;
}

// The limb is built at height 1 rather than 0, so a lift added to the rest position (1 + 0.5 =
// 1.5) can be told apart from one that replaces it. Joint 0 in the graph is the first entry of the
// list given to the animator.
void buildStick(Scene& scene) {
  Object& root = scene.create("stick");
  Object& limb = scene.create("limb", &root);
  limb.setLocalPosition({0.0f, 1.0f, 0.0f});
  root.add<Animator>(stickGraph(), std::vector<Object*>{&limb});
}

// How far the limb's hanging end swings back about x, in degrees.
float swingOf(const Object& limb) {
  // Turning (0, -1, 0) by an angle t about x gives (0, -cos t, -sin t), so negating both parts
  // before atan2 returns t itself, with its sign.
  const glm::vec3 end = limb.localRotation() * glm::vec3(0, -1, 0);
  return glm::degrees(std::atan2(-end.z, -end.y));
}

struct AnimatorTest : ::testing::Test {
  Harness h{Harness::single(buildStick)};
  Animator& anim() { return *h.object("stick").get<Animator>(); }
  Object& limb() { return h.object("limb"); }
  void SetUp() override { h.launch(); }
};

TEST_F(AnimatorTest, ParametersSetByNameReadBack) {
  EXPECT_FALSE(anim().getBool("Swing")) << "a parameter never set reads false";
  EXPECT_EQ(anim().getInteger("Mode"), 0);
  EXPECT_FALSE(anim().hasBool("Swing"));
  anim().setBool("Swing", true);
  anim().setInteger("Mode", 2);
  anim().setInteger("Idle", -7);
  EXPECT_TRUE(anim().getBool("Swing"));
  EXPECT_EQ(anim().getInteger("Mode"), 2);
  EXPECT_EQ(anim().getInteger("Idle"), -7);
  EXPECT_TRUE(anim().hasBool("Swing"));
  EXPECT_FALSE(anim().hasInteger("Swing")) << "booleans and integers are kept apart";
  anim().setBool("Swing", false);
  EXPECT_FALSE(anim().getBool("Swing"));
  anim().setSpeed(1.5f);
  EXPECT_FLOAT_EQ(anim().speed(), 1.5f);
}

TEST_F(AnimatorTest, TheLastStateWhoseConditionHoldsPlays) {
  const struct {
    bool swing;
    int mode;
    bool hop;
    const char* plays;
  } cases[] = {
      {false, 0, false, "Rest"}, {true, 0, false, "Swing"}, {true, 2, false, "Spin"},
      {true, 2, true, "Hop"},    {false, 1, false, "Rest"}, {false, 2, false, "Spin"},
  };
  // All rows run on the same animator, so each one sets all three parameters and nothing carries
  // over from the row before. With swing, mode 2 and hop together every condition holds and Hop,
  // the last, plays; mode 1 misses the required 2 and falls back to Rest.
  for (const auto& c : cases) {
    anim().setBool("Swing", c.swing);
    anim().setInteger("Mode", c.mode);
    anim().setBool("Hop", c.hop);
    h.frames(1);
    EXPECT_EQ(anim().state(), c.plays) << c.swing << " " << c.mode << " " << c.hop;
  }
}

TEST_F(AnimatorTest, WavesTurnAndLiftTheJointAboutItsRestPose) {
  EXPECT_NEAR(swingOf(limb()), 0.0f, 1e-4f) << "at rest";
  anim().setBool("Swing", true);
  h.frames(15); // a quarter cycle: the sine at its peak
  EXPECT_NEAR(swingOf(limb()), 30.0f, 0.5f);
  h.frames(30);
  EXPECT_NEAR(swingOf(limb()), -30.0f, 0.5f);
  // Swing stays set here, so this also checks that Hop replaces it instead of adding to it.
  anim().setBool("Hop", true);
  h.frames(1);
  EXPECT_NEAR(limb().localPosition().y, 1.5f, 1e-4f) << "lifted from where it was built";
  EXPECT_NEAR(swingOf(limb()), 0.0f, 1e-3f) << "the hop does not swing";
}

TEST_F(AnimatorTest, PlaybackSpeedRunsTheCycleFasterOrFreezesIt) {
  anim().setBool("Swing", true);
  anim().setSpeed(2.0f);
  h.frames(8); // 8 / 60 s at twice the speed: a quarter cycle and a bit
  const float fast = swingOf(limb());
  // 16/60 of a cycle is 96 degrees, whose sine is about 0.995, so the expected swing is about 29.8
  // degrees.
  EXPECT_NEAR(fast, 30.0f * std::sin(6.2831853f * 16.0f / 60.0f), 0.5f);
  anim().setSpeed(0.0f);
  h.frames(20);
  EXPECT_NEAR(swingOf(limb()), fast, 1e-3f) << "speed 0 holds the pose";
}

TEST(AnimatorBlend, AChangeOfStateEasesInInsteadOfSnapping) {
  Harness h(Harness::single([](Scene& scene) {
    Object& limb = scene.create("limb");
    AnimatorGraph graph = stickGraph();
    graph.blendSeconds = 0.5f;
    scene.create("stick").add<Animator>(graph, std::vector<Object*>{&limb});
  }));
  h.launch();
  Animator& anim = *h.object("stick").get<Animator>();
  anim.setInteger("Mode", 2);
  h.frames(1);
  // swingOf sees only turns about x. A turn by t about y carries (0, 0, 1) to (sin t, 0, cos t),
  // so atan2(x, z) gives the angle.
  const glm::vec3 along = h.object("limb").localRotation() * glm::vec3(0, 0, 1);
  const float turned = glm::degrees(std::atan2(along.x, along.z));
  EXPECT_GT(turned, 0.0f);
  EXPECT_LT(turned, 10.0f) << "one frame into a half-second blend";
  // 41 frames are about 0.68 s, past the half-second blend, so the full 45 degrees must be
  // reached.
  h.frames(40);
  const glm::vec3 done = h.object("limb").localRotation() * glm::vec3(0, 0, 1);
  EXPECT_NEAR(glm::degrees(std::atan2(done.x, done.z)), 45.0f, 1e-3f);
}

} // namespace
} // namespace gg
