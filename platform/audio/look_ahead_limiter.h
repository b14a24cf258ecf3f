#pragma once
// The mixer's output limiter. It sees each frame a little before it is
// heard, so its gain is already down when a peak arrives: a crowd of
// overlapping farts is turned down smoothly, never clipped or bent out of
// shape. The gain needed by every frame is held over the look-ahead, eased
// back up after a peak, and averaged over the look-ahead again, so it moves
// as a smooth ramp that reaches each peak's gain on that peak's frame.
//
// render() never allocates: its history is fixed arrays.
#include <array>
#include <cstddef>

namespace gg {

struct LimiterSettings {
  float ceiling = 0.89f;    // every output sample stays within +-ceiling (-1 dBFS)
  double release = 0.08;    // seconds for the gain to give back most of a cut
  int rate = 48000;         // frames per second
};

class LookAheadLimiter {
public:
  // Frames the output lags the input: how far ahead the limiter looks (2 ms).
  static constexpr int kLookAhead = 96;

  explicit LookAheadLimiter(LimiterSettings settings = {});

  // Limits `frames` interleaved stereo frames in place; what comes out is
  // the input of kLookAhead frames before.
  void run(float* interleaved, std::size_t frames);

private:
  static constexpr int kWindow = kLookAhead + 1;  // frames a peak's gain is held and averaged over

  // One frame: takes the new frame's needed gain, gives the gain for the
  // frame leaving the delay.
  float step(float needed);

  LimiterSettings settings_;
  float releaseCoefficient_;
  // The delayed frames.
  std::array<float, 2 * kWindow> delay_{};
  // The held minimum of the needed gains over the window: a queue of
  // (frame, gain) rising in gain, oldest first, in a ring.
  std::array<float, kWindow + 1> holdGain_{};
  std::array<std::size_t, kWindow + 1> holdFrame_{};
  std::size_t holdFirst_ = 0, holdCount_ = 0;
  // The eased gains over the window, and their sum.
  std::array<float, kWindow> eased_{};
  double easedSum_ = kWindow;
  float easedLast_ = 1.0f;
  std::size_t frame_ = 0;  // frames taken in so far
};

} // namespace gg
