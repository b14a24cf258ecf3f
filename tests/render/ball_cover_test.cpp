#include <gtest/gtest.h>

#include "platform/render/ball_cover.h"

namespace gg {
namespace {

struct Case {
  const char* name;
  glm::vec3 centre;
  float radius;
  bool hidden;
};

// The eye at the origin; a planet of radius 2 at 10 down -z. Its outline
// spans asin(0.2), about 11.5 degrees off the axis, and its rim is seen on
// the plane 9.6 away.
TEST(BallCover, HidesOnlyWhatLiesWhollyBehindThePlanet) {
  const glm::vec3 planet{0, 0, -10};
  const Case cases[] = {
      {"farBehind", {0, 0, -20}, 1.0f, true},
      {"onTheFarSide", {0, 0.5f, -12}, 0.5f, true},
      {"behindButPastTheOutline", {4, 0, -20}, 1.0f, false},
      {"behindJustInsideTheOutline", {2.6f, 0, -20}, 1.0f, true},
      {"behindAndReachingPastTheOutline", {3.4f, 0, -20}, 1.0f, false},
      {"onTheNearSide", {0, 0, -8}, 0.5f, false},
      {"betweenTheEyeAndThePlanet", {0, 0, -5}, 1.0f, false},
      {"standingOnTheRim", {0, 2.1f, -10}, 0.2f, false},
      {"straddlingTheRimPlane", {0, 0, -9.7f}, 0.3f, false},
      {"roundTheEye", {0, 0, 0}, 1.0f, false},
  };
  for (const Case& c : cases) EXPECT_EQ(hiddenBehind({0, 0, 0}, planet, 2.0f, c.centre, c.radius), c.hidden) << c.name;
  EXPECT_FALSE(hiddenBehind({0, 0, -9}, planet, 2.0f, {0, 0, -20}, 0.1f)) << "the eye inside the planet";
}

} // namespace
} // namespace gg
