#pragma once
// The physics world on Bullet: the same in a window, headless and in the
// tests, so one script with one seed plays out alike byte for byte.
#include <memory>

#include <glm/glm.hpp>

#include "platform/physics.h"

namespace gg {

struct PhysicsSettings {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
};

std::unique_ptr<Physics> makeBulletPhysics(PhysicsSettings settings = {});

} // namespace gg
