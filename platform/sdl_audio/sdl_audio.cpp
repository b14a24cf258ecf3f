#include "platform/sdl_audio/sdl_audio.h"

#include <string>

#include "platform/audio/memory_audio.h"
#include "platform/diagnostics.h"
#include "platform/sdl_audio/audio_backends.h"

namespace gg {

std::unique_ptr<SdlAudio> SdlAudio::open(SdlAudioSettings settings) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    diagnostic(std::string("no sound (") + SDL_GetError() + "); the game runs silent");
    return nullptr;
  }
  std::unique_ptr<SdlAudio> audio(new SdlAudio(settings));
  if (!audio->openDevice())
    diagnostic(std::string("no sound device (") + SDL_GetError() + "); the game runs silent until one is plugged in");
  SDL_AddEventWatch(&SdlAudio::watchEvents, audio.get());
  return audio;
}

SdlAudio::~SdlAudio() {
  SDL_DelEventWatch(&SdlAudio::watchEvents, this);
  closeDevice();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::openDevice() {
  SDL_AudioSpec want{};
  want.freq = Mixer::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = Mixer::kChannels;
  want.samples = Uint16(settings_.requestedFrames);
  want.callback = &SdlAudio::callback;
  want.userdata = this;
  SDL_AudioSpec got{};
  // Rate, format and channels stay ours (SDL converts if it must); only the
  // buffer may grow to what the device can keep fed without underruns.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) return false;
  // What the device chose sets the sound's delay; said once a run (again
  // only if a later device chooses otherwise).
  diagnostic("sound device: " + std::to_string(got.samples) + " frames a callback (" +
             std::to_string(got.samples * 1000 / Mixer::kRate) + " ms)");
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::closeDevice() {
  if (device_ == 0) return;
  // Returns after the callback has run for the last time; from then on the
  // game thread may render the mixer itself.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  resyncWallTime();
}

void SdlAudio::callback(void* self, Uint8* stream, int bytes) {
  Mixer& mixer = static_cast<SdlAudio*>(self)->mixer();
  mixer.applyCommands();
  mixer.render(reinterpret_cast<float*>(stream), std::size_t(bytes) / (sizeof(float) * Mixer::kChannels));
}

int SdlAudio::watchEvents(void* self, SDL_Event* event) {
  auto* audio = static_cast<SdlAudio*>(self);
  if (event->type == SDL_AUDIODEVICEADDED && !event->adevice.iscapture) audio->deviceAdded_ = true;
  return 0;
}

void SdlAudio::endFrame(double realSeconds) {
  releaseEnded();
  if (device_ != 0) {
    // A device that went away (SDL_AUDIODEVICEREMOVED) shows as stopped.
    if (SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED) return;
    closeDevice();
    // Headphones pulled out: the speakers may be there to take over at once.
    if (openDevice()) {
      diagnostic("the sound device went away; playing on the default device");
      return;
    }
    diagnostic("the sound device went away; the game runs silent until one comes back");
  }
  if (deviceAdded_.exchange(false) && openDevice()) {
    diagnostic("a sound device came back; sound is on again");
    return;
  }
  renderElapsed(realSeconds, settings_.requestedFrames, nullptr);
}

std::unique_ptr<Audio> makeDeviceAudio() {
  if (auto device = SdlAudio::open()) return device;
  return std::make_unique<MemoryAudio>(MemoryAudioSettings{.keepOutput = false});
}

} // namespace gg
