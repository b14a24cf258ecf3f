#include "platform/sdl_audio/sdl_audio.h"

#include <string>

#include <SDL.h>

#include "platform/background_threads.h"
#include "platform/diagnostics.h"
#include "platform/sdl_audio/audio_backends.h"
#include "platform/sdl_audio/quiet_alsa.h"

namespace gg {

namespace {

// The device's format: the mixer's rate, float and channels, and the
// smallest buffer asked for; `self` gets the callbacks.
SDL_AudioSpec wanted(int frames, void* self, SDL_AudioCallback callback) {
  SDL_AudioSpec want{};
  want.freq = Mixer::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = Mixer::kChannels;
  want.samples = Uint16(frames);
  want.callback = callback;
  want.userdata = self;
  return want;
}

} // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(SdlAudioSettings settings) {
  std::unique_ptr<SdlAudio> audio(new SdlAudio(settings));
#if defined(__EMSCRIPTEN__)
  // A page's sound belongs to its main thread, and opening it costs little.
  constexpr bool apart = false;
#else
  const bool apart = backgroundThreads() > 0;
#endif
  if (apart) {
    audio->lookLater_ = true;
  } else {
    audio->look();
    audio->takeLooked();
  }
  return audio;
}

void SdlAudio::startLooking() {
  lookLater_ = false;
  looking_ = std::thread([this] {
    look();
    // SDL keeps this thread's error text for it; a thread SDL did not
    // start hands it back itself.
    SDL_TLSCleanup();
  });
}

SdlAudio::~SdlAudio() {
  if (looking_.joinable()) {
    looking_.join();
    takeLooked();
  }
  if (!soundInit_) return;
  SDL_DelEventWatch(&SdlAudio::watchEvents, this);
  closeDevice();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::look() {
  quietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    diagnostic(std::string("no sound (") + SDL_GetError() + "); the game runs silent");
  } else {
    soundInit_ = true;
    SDL_AddEventWatch(&SdlAudio::watchEvents, this);
    const SDL_AudioSpec want = wanted(settings_.requestedFrames, this, &SdlAudio::callback);
    SDL_AudioSpec got{};
    // Opened paused: the callback stays off until the game thread takes it.
    found_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    foundFrames_ = got.samples;
    if (found_ == 0)
      diagnostic(std::string("no sound device (") + SDL_GetError() + "); the game runs silent until one is plugged in");
  }
  looked_.store(true, std::memory_order_release);
}

void SdlAudio::takeLooked() {
  if (looking_.joinable()) looking_.join();
  if (found_ != 0) startDevice(found_, foundFrames_);
}

void SdlAudio::waitForDevice() {
  if (lookLater_) startLooking();
  if (!looking_.joinable()) return;
  looking_.join();
  takeLooked();
}

bool SdlAudio::openDevice() {
  const SDL_AudioSpec want = wanted(settings_.requestedFrames, this, &SdlAudio::callback);
  SDL_AudioSpec got{};
  // Rate, format and channels stay ours (SDL converts if it must); only the
  // buffer may grow to what the device can keep fed without underruns.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device == 0) return false;
  startDevice(device, got.samples);
  return true;
}

void SdlAudio::startDevice(uint32_t device, int frames) {
  device_ = device;
  // What the device chose sets the sound's delay; said once a run (again
  // only if a later device chooses otherwise).
  diagnostic("sound device: " + std::to_string(frames) + " frames a callback (" +
             std::to_string(frames * 1000 / Mixer::kRate) + " ms)");
  // From here on the callback renders the mixer, from where the game
  // thread left it.
  SDL_PauseAudioDevice(device_, 0);
}

void SdlAudio::closeDevice() {
  if (device_ == 0) return;
  // Returns after the callback has run for the last time; from then on the
  // game thread may render the mixer itself.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  resyncWallTime();
}

void SdlAudio::callback(void* self, unsigned char* stream, int bytes) {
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
  // The engine ends its frame before the frame is drawn: the second end
  // comes once the first picture is in.
  if (lookLater_ && ++framesEnded_ == 2) startLooking();
  if (looking_.joinable()) {
    if (looked_.load(std::memory_order_acquire)) {
      // The time of this frame is rendered here first: the device goes on
      // from the wall time the game has reached.
      renderElapsed(realSeconds, settings_.requestedFrames, nullptr);
      takeLooked();
      return;
    }
  } else if (device_ != 0) {
    // A device that went away (SDL_AUDIODEVICEREMOVED) shows as stopped.
    if (SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED) return;
    closeDevice();
    // Headphones pulled out: the speakers may be there to take over at once.
    if (openDevice()) {
      diagnostic("the sound device went away; playing on the default device");
      return;
    }
    diagnostic("the sound device went away; the game runs silent until one comes back");
  } else if (soundInit_ && deviceAdded_.exchange(false) && openDevice()) {
    diagnostic("a sound device came back; sound is on again");
    return;
  }
  renderElapsed(realSeconds, settings_.requestedFrames, nullptr);
}

std::unique_ptr<Audio> makeDeviceAudio() { return SdlAudio::open(); }

} // namespace gg
