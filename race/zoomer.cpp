/*
 * Rereads the target's position each frame, so a moving target is followed; target must be set
 * before the first update.
 */
#include "race/zoomer.h"

#include <cassert>

#include "platform/clock.h"
#include "platform/object.h"

namespace gg {

void Zoomer::update() {
  assert(target && "Zoomer::target must be set to the object to move towards");
  object().moveTowards(target->position(), speed * float(time().deltaTime()));
}

} // namespace gg
