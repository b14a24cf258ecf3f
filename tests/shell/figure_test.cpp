// The five character figures: each its own build, and cycles that read as
// idling, walking and running on every one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/animator.h"
#include "platform/render/shape.h"
#include "shell/characters/figure.h"
#include "tests/harness.h"

namespace gg {
namespace {

using test::Harness;

const char* const kNames[] = {"Jim", "Bob", "Kim", "Don", "Tom"};

void buildLineUp(Scene& scene) {
  for (int c = 1; c <= 5; ++c) addFigure(scene, c, kNames[c - 1]).root.setPosition({float(c) * 2.0f, 0.0f, 0.0f});
}

// How far a hanging joint's end has swung back about x, degrees.
float swingOf(const Object& joint) {
  const glm::vec3 end = joint.localRotation() * glm::vec3(0, -1, 0);
  return glm::degrees(std::atan2(-end.z, -end.y));
}

// The range a joint's swing covers over `seconds`, sampled every frame.
struct Range {
  float low = 1e9f, high = -1e9f;
  float span() const { return high - low; }
};

struct FigureTest : ::testing::Test {
  Harness h{Harness::single(buildLineUp)};
  void SetUp() override { h.launch(); }
  Object& joint(const std::string& name, const char* path) { return h.object((name + "/" + path).c_str()); }
  Animator& animator(const std::string& name) { return *h.object(name.c_str()).get<Animator>(); }
  Range sweep(const std::string& name, const char* path, double seconds) {
    Range r;
    for (int i = 0; i < int(seconds * 60.0); ++i) {
      h.frames(1);
      const float a = swingOf(joint(name, path));
      r.low = std::min(r.low, a);
      r.high = std::max(r.high, a);
    }
    return r;
  }
};

TEST_F(FigureTest, WalkingSwingsTheLegsInTurnAndRunningSwingsThemFurther) {
  for (const char* name : kNames) {
    animator(name).setBool("Walk", true);
    h.frames(30); // past the blend in from idle
    const Range walk = sweep(name, "hips/legL", 1.0);
    EXPECT_GT(walk.span(), 40.0f) << name << ": a stride swings the leg";
    // The legs take turns: one forward while the other is back.
    const float left = swingOf(joint(name, "hips/legL")), right = swingOf(joint(name, "hips/legR"));
    h.frames(15);
    const float left2 = swingOf(joint(name, "hips/legL")), right2 = swingOf(joint(name, "hips/legR"));
    EXPECT_LT((left2 - left) * (right2 - right), 0.0f) << name << ": the legs move against each other";
    EXPECT_GT(sweep(name, "hips/body/armL", 1.0).span(), 30.0f) << name << ": the arms swing too";
    EXPECT_GT(sweep(name, "hips/legL/kneeL", 1.0).span(), 20.0f) << name << ": and the knees bend";

    animator(name).setBool("Run", true); // Walk stays true: Run wins
    h.frames(30);
    EXPECT_EQ(animator(name).state(), "Run");
    const Range run = sweep(name, "hips/legL", 0.7);
    EXPECT_GT(run.span(), walk.span() + 30.0f) << name;
  }
}

TEST_F(FigureTest, TheTwoIdlesDiffer) {
  // Two of the same character, one on each idle, so only the idle differs.
  Harness twins(Harness::single([](Scene& scene) {
    addFigure(scene, 1, "first");
    addFigure(scene, 1, "second").animator.setInteger("Idle", 2);
  }));
  twins.launch();
  float most = 0.0f;
  for (int i = 0; i < 180; ++i) {
    twins.frames(1);
    const glm::quat a = twins.object("first/hips/body/head").localRotation();
    const glm::quat b = twins.object("second/hips/body/head").localRotation();
    most = std::max(most, glm::degrees(glm::angle(glm::inverse(a) * b)));
  }
  EXPECT_GT(most, 20.0f) << "the second idle looks about";
  EXPECT_EQ(twins.object("first").get<Animator>()->state(), "Idle1");
  EXPECT_EQ(twins.object("second").get<Animator>()->state(), "Idle2");
}

// Each figure's outline as its shapes' extent, in the figure's own space.
struct Extent {
  float height = 0.0f, width = 0.0f;
};

Extent extentOf(const Object& root) {
  glm::vec3 low(1e9f), high(-1e9f);
  const glm::mat4 toRoot = glm::inverse(root.localToWorld());
  for (const auto& object : root.scene().objects()) {
    const Object* up = object.get();
    while (up && up != &root) up = up->parent();
    if (!up) continue;
    for (const auto& component : object->components()) {
      const auto* shape = dynamic_cast<const Shape*>(component.get());
      if (!shape) continue;
      const glm::vec3 centre = glm::vec3(toRoot * object->localToWorld() * glm::vec4(shape->settings.offset, 1.0f));
      low = glm::min(low, centre - shape->settings.size * 0.5f);
      high = glm::max(high, centre + shape->settings.size * 0.5f);
    }
  }
  return {high.y - low.y, high.x - low.x};
}

TEST_F(FigureTest, EveryFigureHasItsOwnOutlineAndColour) {
  const auto looks = figureLooks();
  ASSERT_EQ(looks.size(), 5u);
  for (size_t i = 0; i < looks.size(); ++i) {
    EXPECT_EQ(looks[i].character, int(i) + 1);
    EXPECT_EQ(looks[i].name, kNames[i]);
    const Extent a = extentOf(h.object(kNames[i]));
    EXPECT_GT(a.height, 1.4f) << kNames[i];
    EXPECT_LT(a.height, 2.8f) << kNames[i];
    for (size_t j = i + 1; j < looks.size(); ++j) {
      const Extent b = extentOf(h.object(kNames[j]));
      const bool apart = std::fabs(a.height - b.height) > 0.08f || std::fabs(a.width - b.width) > 0.08f;
      EXPECT_TRUE(apart) << kNames[i] << " and " << kNames[j] << " share an outline";
      EXPECT_GT(glm::distance(looks[i].top, looks[j].top), 0.2f) << kNames[i] << " and " << kNames[j];
    }
  }
}

} // namespace
} // namespace gg
