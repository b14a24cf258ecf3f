#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/view_frustum.h"

namespace gg {
namespace {

struct Ball {
  const char* name;
  glm::vec3 centre;
  float radius;
  bool seen;
};

// A camera at the origin looking down -z, 90 degrees wide and high, seeing
// from 1 to 100 away: its side planes run along the diagonals.
TEST(ViewFrustum, KeepsWhatMayShowAndDropsWhatCannot) {
  const glm::mat4 viewProjection = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f) *
                                   glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
  const ViewFrustum frustum(viewProjection);
  const Ball balls[] = {
      {"ahead", {0, 0, -10}, 0.1f, true},
      {"behind", {0, 0, 10}, 1.0f, false},
      {"behindButReaching", {0, 0, 0.5f}, 2.0f, true},
      {"pastTheRight", {12, 0, -10}, 1.0f, false},
      {"overlappingTheRight", {10.5f, 0, -10}, 1.0f, true},
      {"belowTheView", {0, -12, -10}, 1.0f, false},
      {"pastTheFar", {0, 0, -102}, 1.0f, false},
      {"touchingTheFar", {0, 0, -100.5f}, 1.0f, true},
      {"bigRoundTheEye", {0, 0, 0}, 50.0f, true},
  };
  for (const Ball& ball : balls) EXPECT_EQ(frustum.mayShow(ball.centre, ball.radius), ball.seen) << ball.name;
}

} // namespace
} // namespace gg
