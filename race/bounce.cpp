/*
 * Lifts an object by the absolute value of a sine of unscaled time, one half-wave per hop, above
 * its starting position.
 */
#include "race/bounce.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/object.h"

namespace gg {

void Bounce::start() { rest_ = object().localPosition(); }

void Bounce::update() {
  const float hop = std::abs(std::sin(float(time().unscaledTime()) * settings.hopsPerSecond * 3.14159265f));
  object().setLocalPosition(rest_ + glm::vec3(0.0f, settings.height * hop, 0.0f));
}

} // namespace gg
