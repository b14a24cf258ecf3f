/*
 * Reads the target's position once, then turns the camera about that fixed point.
 */
#include "race/camera_class.h"

#include <cassert>

#include "platform/clock.h"
#include "platform/object.h"

namespace gg {

void CameraClass::start() {
  assert(target && "CameraClass::target must be set to the object the camera circles");
  point = target->position();
  object().lookAt(point);
}

// At the default speedMod this is 20 degrees a second, a full circle in 18 seconds.
void CameraClass::update() { object().rotateAround(point, kAxis, float(time().deltaTime()) * 10.0f * speedMod); }

} // namespace gg
