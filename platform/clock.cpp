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
  // The slack keeps 0.02 s frames from dropping a step to rounding.
  constexpr double kSlack = 1e-12;
  const int cap = settings_.maxFixedStepsPerFrame;
  stepLength_ = fixedStep_;
  if (fixedBacklog_ + kSlack < cap * fixedStep_) {
    int steps = 0;
    while (fixedBacklog_ + kSlack >= fixedStep_) {
      fixedBacklog_ -= fixedStep_;
      ++steps;
    }
    return steps;
  }
  // More owed than the cap allows: share it out over the capped steps, none
  // longer than the normal step; what is left beyond that is dropped rather
  // than carried into a spiral.
  stepLength_ = std::min(fixedBacklog_ / cap, std::max(fixedStep_, settings_.fixedStep));
  fixedBacklog_ = std::min(fixedBacklog_ - cap * stepLength_, fixedStep_);
  return cap;
}

void Clock::resetScale() {
  timeScale_ = 1.0;
  fixedStep_ = settings_.fixedStep;
}

} // namespace gg
