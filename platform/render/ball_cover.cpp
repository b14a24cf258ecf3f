#include "platform/render/ball_cover.h"

#include <algorithm>
#include <cmath>

namespace gg {

bool hiddenBehind(glm::vec3 eye, glm::vec3 solidCentre, float solidRadius, glm::vec3 centre, float radius) {
  const glm::vec3 towardsSolid = solidCentre - eye;
  const float solidDistance = glm::length(towardsSolid);
  if (solidDistance <= solidRadius) return false; // the eye is in it
  const glm::vec3 axis = towardsSolid / solidDistance;
  const glm::vec3 towards = centre - eye;
  const float distance = glm::length(towards);
  if (distance <= radius) return false; // the ball holds the eye
  // Every sight line through the solid's outline enters the solid before
  // it reaches the plane of the rim the eye sees; what lies beyond that
  // plane and inside the cone of those lines is hidden.
  const float rimPlane = solidDistance - solidRadius * solidRadius / solidDistance;
  const float along = glm::dot(towards, axis);
  if (along - radius < rimPlane) return false;
  const float cone = std::asin(solidRadius / solidDistance);
  const float off = std::acos(std::clamp(along / distance, -1.0f, 1.0f));
  return off + std::asin(radius / distance) <= cone;
}

} // namespace gg
