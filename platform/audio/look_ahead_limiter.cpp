#include "platform/audio/look_ahead_limiter.h"

#include <algorithm>
#include <cmath>

namespace gg {

LookAheadLimiter::LookAheadLimiter(LimiterSettings settings)
    : settings_(settings), releaseCoefficient_(float(1.0 - std::exp(-1.0 / (settings.release * settings.rate)))) {
  eased_.fill(1.0f);
}

float LookAheadLimiter::step(float needed) {
  constexpr std::size_t kRing = kWindow + 1;
  const std::size_t now = frame_++;
  // Hold: the lowest gain needed by any frame in the window.
  while (holdCount_ > 0 && holdGain_[(holdFirst_ + holdCount_ - 1) % kRing] >= needed) --holdCount_;
  holdGain_[(holdFirst_ + holdCount_) % kRing] = needed;
  holdFrame_[(holdFirst_ + holdCount_) % kRing] = now;
  ++holdCount_;
  if (holdFrame_[holdFirst_] + kWindow <= now) {
    holdFirst_ = (holdFirst_ + 1) % kRing;
    --holdCount_;
  }
  // Ease back up after a cut, never over what is held...
  easedLast_ = std::min(holdGain_[holdFirst_], easedLast_ + (1.0f - easedLast_) * releaseCoefficient_);
  // ...and average over the window: every gain averaged for the frame now
  // leaving the delay was held from a window that holds that frame.
  const std::size_t slot = now % kWindow;
  easedSum_ += double(easedLast_) - double(eased_[slot]);
  eased_[slot] = easedLast_;
  return float(easedSum_ / kWindow);
}

void LookAheadLimiter::run(float* x, std::size_t frames) {
  const float ceiling = settings_.ceiling;
  for (std::size_t i = 0; i < frames; ++i) {
    float& left = x[2 * i];
    float& right = x[2 * i + 1];
    const float peak = std::max(std::fabs(left), std::fabs(right));
    const float gain = step(peak > ceiling ? ceiling / peak : 1.0f);
    // The frame taken now goes where the one leaving the delay was.
    const std::size_t in = (frame_ - 1) % kWindow, out = frame_ % kWindow;
    const float outLeft = delay_[2 * out], outRight = delay_[2 * out + 1];
    delay_[2 * in] = left;
    delay_[2 * in + 1] = right;
    // The clamp only takes up rounding.
    left = std::clamp(outLeft * gain, -ceiling, ceiling);
    right = std::clamp(outRight * gain, -ceiling, ceiling);
  }
}

} // namespace gg
