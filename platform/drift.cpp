/*
 * Turns an object and sets its height afresh from home_ each frame, so the bob gathers no error.
 */
#include "platform/drift.h"

#include <cmath>

#include <glm/glm.hpp>

#include "platform/clock.h"
#include "platform/object.h"

namespace gg {

void Drift::start() { home_ = object().position(); }

void Drift::update() {
  const double dt = time().deltaTime();
  age_ += dt;
  const glm::vec3 up = glm::normalize(glm::vec3(object().localToWorld()[1]));
  object().rotate(up, settings.degreesPerSecond * float(dt));
  // With bobSeconds 6 and bobPhase 0, age 1.5 is a quarter turn: sine 1, bobHeight above home_.
  const double turn = 2.0 * 3.14159265358979 * (age_ / double(settings.bobSeconds) + double(settings.bobPhase));
  object().setPosition(home_ + glm::vec3(0.0f, settings.bobHeight * float(std::sin(turn)), 0.0f));
}

} // namespace gg
