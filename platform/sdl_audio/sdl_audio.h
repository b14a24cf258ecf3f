#pragma once
// The sound device through SDL2. The mixer renders in SDL's audio callback;
// the game thread only sends commands. Until a device is open (while it is
// still looked for at the start, or after it was unplugged), the game thread
// renders the mixer itself, silently, so voices still end on time, and it
// takes the device once one is there.
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "platform/audio/mixer_audio.h"

union SDL_Event;

namespace gg {

struct SdlAudioSettings {
  int requestedFrames = 256;  // buffer asked of the device; it may choose more
  MixerSettings mixer = {};
};

class SdlAudio final : public MixerAudio {
public:
  // Returns at once, silent. Where the game has threads (not in a browser,
  // whose page's sound belongs to its main thread) the device is looked for
  // on one of its own once the first frame is drawn, beside the frames
  // after it, which never wait for it (on a phone a device may take a while
  // to open), and taken at the end of the first frame after it opened;
  // before the first picture SDL's sound set-up would take a core from the
  // software renderer building its drawing code. Elsewhere it is looked for
  // here. A sound started before the device opens is heard from where it has
  // got to by then: in step with the game, not from its start. Without a
  // device (or without sound in SDL) it stays silent, says so in one
  // diagnostic line, and takes the first device that is plugged in.
  static std::unique_ptr<SdlAudio> open(SdlAudioSettings settings = {});
  ~SdlAudio() override;

  void endFrame(double realSeconds) override;
  bool audible() const override { return device_ != 0; }

  // Waits until the look for a device at the start has ended (starting it
  // now if it still waits for the first frame) and takes what it found, for
  // whoever must know now (a test).
  void waitForDevice();

private:
  explicit SdlAudio(SdlAudioSettings settings) : MixerAudio(settings.mixer), settings_(settings) {}
  // Starts the looking thread.
  void startLooking();
  // The look at the start, on the looking thread: SDL's sound and its
  // default device, opened paused so that the mixer stays the game
  // thread's until it is taken; or the line that says why there is none.
  void look();
  // On the game thread, once the look has ended: starts the device it found.
  void takeLooked();
  bool openDevice();
  void startDevice(uint32_t device, int frames);
  void closeDevice();
  static void callback(void* self, unsigned char* stream, int bytes);
  static int watchEvents(void* self, SDL_Event* event);

  SdlAudioSettings settings_;
  uint32_t device_ = 0; // SDL's device id; 0: none open
  bool soundInit_ = false; // SDL's sound started, so there is a device to look for later

  // What the look at the start found, read by the game thread after it has
  // joined the looking thread.
  bool lookLater_ = false; // the look waits for the first frame to be drawn
  int framesEnded_ = 0;     // until then
  std::thread looking_;
  std::atomic<bool> looked_{false};
  uint32_t found_ = 0;
  int foundFrames_ = 0;
  // Set by SDL's event watch, which may run on any thread.
  std::atomic<bool> deviceAdded_{false};
};

} // namespace gg
