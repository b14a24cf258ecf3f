/*
 * Restores a world-space pose taken at construction, whatever its parent did meanwhile; one reset
 * uses the component up.
 */
#include "race/player_pos.h"

#include "platform/object.h"

namespace gg {

PlayerPos::PlayerPos(const Object& object) : originalPosition(object.position()), originalRotation(object.rotation()) {}

void PlayerPos::resetTransform() {
  object().setPosition(originalPosition);
  object().setRotation(originalRotation);
  DestroyPos();
}

void PlayerPos::DestroyPos() { object().remove(*this); }

} // namespace gg
