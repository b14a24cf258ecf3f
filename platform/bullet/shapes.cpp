#include "platform/bullet/shapes.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace gg {

namespace {

// Shapes never shrink to nothing: Bullet needs some size to work with.
constexpr float kLeast = 1e-3f;

float radiusOf(const ColliderSettings& s) { return std::max(s.radius, kLeast); }
// From the capsule's centre to the centre of either end cap.
float capsuleReach(const ColliderSettings& s) { return std::max(0.0f, 0.5f * s.height - radiusOf(s)); }
glm::vec3 halfSizeOf(const ColliderSettings& s) { return glm::max(0.5f * s.size, glm::vec3(kLeast)); }

} // namespace

std::unique_ptr<btConvexShape> makeShape(const ColliderSettings& s) {
  switch (s.shape) {
  case ColliderShape::Sphere: return std::make_unique<btSphereShape>(radiusOf(s));
  case ColliderShape::Capsule: return std::make_unique<btCapsuleShape>(radiusOf(s), 2.0f * capsuleReach(s));
  case ColliderShape::Box: {
    const glm::vec3 half = halfSizeOf(s);
    return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  }
  }
  return nullptr;
}

Bounds boundsOf(const ColliderSettings& s, const Pose& pose) {
  glm::vec3 extent{0.0f};
  switch (s.shape) {
  case ColliderShape::Sphere: extent = glm::vec3(radiusOf(s)); break;
  case ColliderShape::Capsule:
    extent = glm::abs(pose.rotation * glm::vec3(0.0f, capsuleReach(s), 0.0f)) + radiusOf(s);
    break;
  case ColliderShape::Box: {
    const glm::mat3 turn = glm::mat3_cast(pose.rotation);
    const glm::vec3 half = halfSizeOf(s);
    for (int axis = 0; axis < 3; ++axis) extent += glm::abs(turn[axis]) * half[axis];
    break;
  }
  }
  return {pose.position - extent, pose.position + extent};
}

float thinnestWidth(const ColliderSettings& s) {
  if (s.shape == ColliderShape::Box) {
    const glm::vec3 half = halfSizeOf(s);
    return 2.0f * std::min({half.x, half.y, half.z});
  }
  return 2.0f * radiusOf(s);
}

} // namespace gg
