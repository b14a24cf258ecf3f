#include "race/camera_shake.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/object.h"

namespace gg {

void CameraShake::onEnable() {
  rest_ = camera_.localPosition();
  age_ = 0.0;
}

void CameraShake::onDisable() { camera_.setLocalPosition(rest_); }

void CameraShake::update() {
  age_ += time().deltaTime();
  // Sines of unrelated frequencies on each axis read as a random rattle,
  // without drawing on the shared random generator the race's shuffle uses.
  const double phase = 2.0 * M_PI * settings_.frequency * age_;
  const glm::vec3 wobble{std::sin(phase), std::sin(phase * 1.37 + 1.1), std::sin(phase * 0.73 + 2.3)};
  camera_.setLocalPosition(rest_ + settings_.amplitude * wobble);
}

} // namespace gg
