/*
 * Composes an object's world pose by recursing to the root, then carrying position, rotation and
 * scale back down.
 */
#include "platform/bullet/pose.h"

#include "platform/object.h"

namespace gg {

namespace {

struct Placement {
  Pose pose;
  glm::vec3 scale{1.0f};
};

Placement placementOf(const Object& object) {
  if (!object.parent()) return {{object.localPosition(), object.localRotation()}, object.localScale()};
  const Placement up = placementOf(*object.parent());
  // The parent's scale stretches the offset before its rotation turns it: scale 2 makes offset 3
  // into 6.
  return {{up.pose.apply(up.scale * object.localPosition()), up.pose.rotation * object.localRotation()},
          up.scale * object.localScale()};
}

} // namespace

Pose worldPose(const Object& object) { return placementOf(object).pose; }

} // namespace gg
