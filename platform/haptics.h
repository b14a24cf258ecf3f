#pragma once
// The device's vibration. Backends: the device's haptic or rumble support
// through SDL, and a headless one that only counts.
namespace gg {

class Haptics {
public:
  virtual ~Haptics() = default;
  // A short buzz of `seconds`; nothing where the device has no vibration.
  virtual void buzz(double seconds) = 0;
};

// Buzzes nothing and counts the buzzes; for tests and headless runs.
class CountingHaptics final : public Haptics {
public:
  void buzz(double) override { ++buzzes_; }
  int buzzes() const { return buzzes_; }

private:
  int buzzes_ = 0;
};

} // namespace gg
