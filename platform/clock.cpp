#include "platform/clock.h"

#include <algorithm>
#include <cassert>

namespace gg {

void Clock::beginFrame(double realSeconds) {
  ++frame_;
  unscaledDelta_ = std::clamp(realSeconds, 0.0, settings_.maxFrameTime);
  unscaledTime_ += unscaledDelta_;
  delta_ = unscaledDelta_ * timeScale_;
  time_ += delta_;
  fixedBacklog_ += delta_;
}

void Clock::setTimeScale(double scale) {
  assert(scale >= 0.0 && "Time scale must not be negative");
  timeScale_ = std::max(scale, 0.0);
}

void Clock::setFixedDeltaTime(double seconds) {
  assert(seconds > 0.0 && "The fixed physics step must be positive");
  if (seconds > 0.0) fixedStep_ = seconds;
}

int Clock::takeFixedSteps() {
  int steps = 0;
  // The slack keeps 0.02 s frames from dropping a step to rounding.
  while (fixedBacklog_ + 1e-12 >= fixedStep_ && steps < settings_.maxFixedStepsPerFrame) {
    fixedBacklog_ -= fixedStep_;
    ++steps;
  }
  // Whatever the cap left over is dropped rather than carried into a spiral.
  if (steps == settings_.maxFixedStepsPerFrame) fixedBacklog_ = std::min(fixedBacklog_, fixedStep_);
  return steps;
}

void Clock::resetScale() {
  timeScale_ = 1.0;
  fixedStep_ = settings_.fixedStep;
}

} // namespace gg
