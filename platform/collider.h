#pragma once
// A collider: the solid shape of its object, or with isTrigger a trigger
// volume that other colliders pass through. A trigger volume hears each
// visitor once when it comes in and once when it goes out
// (Component::onTriggerEnter/Exit on its object), in the same order on every
// run; two trigger volumes that overlap both hear of it.
//
// Sizes are world units: the object's scale plays no part. A collider on an
// object with a rigid body is that body's shape; one without a body (or below
// it) follows its object wherever game code or a parent body moves it. Two
// colliders in the same family of objects (one is the other's object or an
// ancestor of it) never meet.
#include <string_view>

#include <glm/glm.hpp>

#include "platform/physics_component.h"

namespace gg {

enum class ColliderShape { Sphere, Capsule, Box };

struct ColliderSettings {
  ColliderShape shape = ColliderShape::Sphere;
  float radius = 0.5f;     // sphere and capsule
  float height = 2.0f;     // capsule, from end to end, along the object's y axis
  glm::vec3 size{1.0f};    // box, edge lengths along the object's axes
  glm::vec3 center{0.0f};  // from the object's origin, along its axes
  bool isTrigger = false;
  int layer = 0;                  // 0..31
  LayerMask reaches = kAllLayers; // the layers this collider meets

  bool operator==(const ColliderSettings&) const = default;
};

class Collider final : public PhysicsComponent<Collider> {
public:
  explicit Collider(ColliderSettings given = {}) : settings(given) {}
  std::string_view kind() const override { return "Collider"; }

  // Read by the physics at every step: change them freely (the race makes a
  // character's capsule a trigger volume when it starts).
  ColliderSettings settings;
};

} // namespace gg
