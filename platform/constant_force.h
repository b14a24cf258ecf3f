#pragma once
// A steady push and twist on the rigid body of its object, applied at every
// fixed step while live (the planet's spin torque, the blast that throws a
// scored prop into the air). Without a rigid body on the object it does
// nothing.
#include <string_view>

#include <glm/glm.hpp>

#include "platform/physics_component.h"

namespace gg {

struct ConstantForceSettings {
  glm::vec3 force{0.0f};  // world axes
  glm::vec3 torque{0.0f}; // world axes
};

class ConstantForce final : public PhysicsComponent<ConstantForce> {
public:
  explicit ConstantForce(ConstantForceSettings given = {}) : settings(given) {}
  std::string_view kind() const override { return "ConstantForce"; }

  // Read by the physics at every step: change them freely.
  ConstantForceSettings settings;
};

} // namespace gg
