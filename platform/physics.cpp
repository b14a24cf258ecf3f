/*
 * Reaches the physics world through the services of a component's engine.
 */
#include "platform/physics.h"

#include "platform/component.h"
#include "platform/engine.h"

namespace gg {

Physics* physicsOf(const Component& component) { return component.engine().services().physics; }

} // namespace gg
