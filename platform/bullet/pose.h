#pragma once
// Where a collider or a body stands: a world position and rotation, with the
// few operations the physics needs to follow a collider through a step.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gg {

class Object;

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

  glm::vec3 apply(glm::vec3 local) const { return position + rotation * local; }
  bool operator==(const Pose&) const = default;
};

// `outer` after `inner`: a pose given relative to `outer`, made world.
inline Pose operator*(const Pose& outer, const Pose& inner) {
  return {outer.apply(inner.position), outer.rotation * inner.rotation};
}

inline Pose inverse(const Pose& pose) {
  const glm::quat back = glm::conjugate(pose.rotation);
  return {back * -pose.position, back};
}

// The pose a fraction `t` of the way from `from` to `to`, turning the short
// way round.
inline Pose between(const Pose& from, const Pose& to, float t) {
  return {glm::mix(from.position, to.position, t), glm::slerp(from.rotation, to.rotation, t)};
}

// The object's world pose, walking up its parents (their scale moves the
// children, as the object's own transform does).
Pose worldPose(const Object& object);

} // namespace gg
