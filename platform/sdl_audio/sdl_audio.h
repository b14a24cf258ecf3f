#pragma once
// The sound device through SDL2. The mixer renders in SDL's audio callback;
// the game thread only sends commands. While the device is gone (unplugged),
// the game thread renders the mixer itself, silently, so voices still end on
// time, and it opens the device again when one is plugged in.
#include <atomic>
#include <memory>

#include <SDL.h>

#include "platform/audio/mixer_audio.h"

namespace gg {

struct SdlAudioSettings {
  int requestedFrames = 256;  // buffer asked of the device; it may choose more
  MixerSettings mixer = {};
};

class SdlAudio final : public MixerAudio {
public:
  // Null when SDL has no sound at all. With sound but no device yet it runs
  // silent, and takes the first device that is plugged in.
  static std::unique_ptr<SdlAudio> open(SdlAudioSettings settings = {});
  ~SdlAudio() override;

  void endFrame(double realSeconds) override;
  bool audible() const override { return device_ != 0; }

private:
  explicit SdlAudio(SdlAudioSettings settings) : MixerAudio(settings.mixer), settings_(settings) {}
  bool openDevice();
  void closeDevice();
  static void callback(void* self, Uint8* stream, int bytes);
  static int watchEvents(void* self, SDL_Event* event);

  SdlAudioSettings settings_;
  SDL_AudioDeviceID device_ = 0;
  // Set by SDL's event watch, which may run on any thread.
  std::atomic<bool> deviceAdded_{false};
};

} // namespace gg
