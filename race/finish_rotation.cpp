/*
 * Switches playCam off once in start, so it must be wired by then, and turns on each update.
 */
#include "race/finish_rotation.h"

#include <cassert>

#include "platform/object.h"

namespace gg {

void FinishRotation::start() {
  assert(playCam && "FinishRotation::playCam must be set to the race's play camera");
  playCam->setActive(false);
}

void FinishRotation::update() { object().rotate({0.0f, 1.0f, 0.0f}, kDegreesPerFrame); }

} // namespace gg
