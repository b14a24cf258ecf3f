/*
 * Keeps the collider in the physics while enabled; without a physics, does nothing.
 */
#include "platform/collider.h"

namespace gg {

void Collider::onEnable() {
  if (Physics* physics = physicsOf(*this)) physics->add(*this);
}

void Collider::onDisable() {
  if (Physics* physics = physicsOf(*this)) physics->remove(*this);
}

} // namespace gg
