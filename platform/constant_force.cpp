/*
 * Adds the force to the physics when enabled and takes it out when disabled, if there is any
 * physics.
 */
#include "platform/constant_force.h"

#include "platform/physics.h"

namespace gg {

void ConstantForce::onEnable() {
  if (Physics* physics = physicsOf(*this)) physics->add(*this);
}

void ConstantForce::onDisable() {
  if (Physics* physics = physicsOf(*this)) physics->remove(*this);
}

} // namespace gg
