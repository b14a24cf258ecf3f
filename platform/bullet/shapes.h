#pragma once
// A collider's shape for Bullet, and the plain measures of it the trigger
// volumes use every step without asking Bullet.
#include <memory>

#include <glm/glm.hpp>

#include "platform/bullet/pose.h"
#include "platform/collider.h"

class btConvexShape;

namespace gg {

// An axis-aligned box in world space.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  void add(const Bounds& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
  }
  bool overlaps(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(min, other.max)) && glm::all(glm::lessThanEqual(other.min, max));
  }
};

std::unique_ptr<btConvexShape> makeShape(const ColliderSettings& settings);

// The world box around the shape when the collider's centre stands at `pose`.
Bounds boundsOf(const ColliderSettings& settings, const Pose& pose);

// The world box round `box` as seen from a frame standing at `frame`.
Bounds seenFrom(const Pose& frame, const Bounds& box);

// The radius of a ball round the collider's centre that holds its world box
// however it is turned.
float boxReach(const ColliderSettings& settings);

// The shape's thinnest width: how far it may move between two looks at it
// without jumping clean over something.
float thinnestWidth(const ColliderSettings& settings);

} // namespace gg
