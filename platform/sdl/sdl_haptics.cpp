#include "platform/sdl/sdl_haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace gg {

namespace {

constexpr float kStrength = 0.6f; // of full rumble: a nudge, not a jolt

// The device is looked for at the first buzz rather than at the start: SDL
// looks through the system's input devices for it, which takes half a
// millisecond and more that the first picture need not wait for.
class SdlHaptics final : public Haptics {
public:
  SdlHaptics() = default;
  ~SdlHaptics() override {
    if (device_) SDL_HapticClose(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  void buzz(double seconds) override {
    if (!looked_) look();
    if (!device_) return;
    SDL_HapticRumblePlay(device_, kStrength, uint32_t(std::clamp(seconds, 0.0, 1.0) * 1000.0));
  }

private:
  // The first device that rumbles, if any.
  void look() {
    looked_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    subsystem_ = true;
    for (int i = 0; i < SDL_NumHaptics() && !device_; ++i) {
      device_ = SDL_HapticOpen(i);
      if (device_ && SDL_HapticRumbleInit(device_) != 0) {
        SDL_HapticClose(device_);
        device_ = nullptr;
      }
    }
  }

  SDL_Haptic* device_ = nullptr;
  bool looked_ = false;
  bool subsystem_ = false;
};

} // namespace

std::unique_ptr<Haptics> openDeviceHaptics() { return std::make_unique<SdlHaptics>(); }

} // namespace gg
