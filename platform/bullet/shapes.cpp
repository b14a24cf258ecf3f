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

// Half the edges of the world box round a box of half edges `half` turned by
// `turn`.
glm::vec3 turnedExtent(const glm::quat& turn, glm::vec3 half) {
  const glm::mat3 axes = glm::mat3_cast(turn);
  glm::vec3 extent{0.0f};
  for (int axis = 0; axis < 3; ++axis) extent += glm::abs(axes[axis]) * half[axis];
  return extent;
}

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
  case ColliderShape::Box: extent = turnedExtent(pose.rotation, halfSizeOf(s)); break;
  }
  return {pose.position - extent, pose.position + extent};
}

Bounds seenFrom(const Pose& frame, const Bounds& box) {
  const glm::quat back = glm::conjugate(frame.rotation);
  const glm::vec3 centre = back * (0.5f * (box.min + box.max) - frame.position);
  const glm::vec3 extent = turnedExtent(back, 0.5f * (box.max - box.min));
  return {centre - extent, centre + extent};
}

float boxReach(const ColliderSettings& s) {
  // Half the diagonal of the box boundsOf() gives, at its longest.
  constexpr float kRootThree = 1.7320508f;
  switch (s.shape) {
  case ColliderShape::Sphere: return kRootThree * radiusOf(s);
  case ColliderShape::Capsule: return capsuleReach(s) + kRootThree * radiusOf(s);
  case ColliderShape::Box: {
    const glm::vec3 half = halfSizeOf(s);
    return half.x + half.y + half.z;
  }
  }
  return 0.0f;
}

float thinnestWidth(const ColliderSettings& s) {
  if (s.shape == ColliderShape::Box) {
    const glm::vec3 half = halfSizeOf(s);
    return 2.0f * std::min({half.x, half.y, half.z});
  }
  return 2.0f * radiusOf(s);
}

} // namespace gg
