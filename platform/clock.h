#pragma once
// The game clock, read once per frame: every system sees the same time for
// the whole frame.
#include <cstdint>

namespace gg {

struct ClockSettings {
  double fixedStep = 0.02;        // seconds of scaled time per physics step
  double maxFrameTime = 0.25;     // a longer stall (debugger, suspended laptop) counts as this
  int maxFixedStepsPerFrame = 8;  // so a slow frame cannot snowball into slower ones
};

class Clock {
public:
  explicit Clock(ClockSettings settings = {}) : settings_(settings), fixedStep_(settings.fixedStep) {}

  // Starts a new frame after `realSeconds` of real time. Clamps stalls, then
  // advances scaled time by the clamped time times the time scale.
  void beginFrame(double realSeconds);

  // Scaled seconds since the run began, as of this frame.
  double time() const { return time_; }
  // Scaled seconds this frame advanced.
  double deltaTime() const { return delta_; }
  // Real seconds this frame advanced, after the stall clamp.
  double unscaledDeltaTime() const { return unscaledDelta_; }
  // Real seconds since the run began, after the stall clamp.
  double unscaledTime() const { return unscaledTime_; }
  // Frames begun since the run began; the first frame is 1.
  uint64_t frame() const { return frame_; }

  double timeScale() const { return timeScale_; }
  // Takes effect from the next frame. Negative values are a mistake.
  void setTimeScale(double scale);

  double fixedDeltaTime() const { return fixedStep_; }
  void setFixedDeltaTime(double seconds);

  // How many fixed steps this frame owes the physics; consumes them. At most
  // maxFixedStepsPerFrame: when a frame owes more (a fixed step made tiny by
  // slow motion, back at full speed), the steps are stretched, up to the
  // normal step, so the physics keeps pace with game time; only what even
  // stretched steps cannot cover (a stall) is dropped.
  int takeFixedSteps();
  // Scaled seconds each of this frame's fixed steps lasts: the fixed step,
  // or longer when the frame's steps were stretched.
  double stepLength() const { return stepLength_; }

  // Back to a time scale of 1 and the default fixed step (a new scene).
  void resetScale();

  const ClockSettings& settings() const { return settings_; }

private:
  ClockSettings settings_;
  double time_ = 0.0;
  double delta_ = 0.0;
  double unscaledTime_ = 0.0;
  double unscaledDelta_ = 0.0;
  double timeScale_ = 1.0;
  double fixedStep_;
  double fixedBacklog_ = 0.0;
  double stepLength_ = fixedStep_;
  uint64_t frame_ = 0;
};

} // namespace gg
