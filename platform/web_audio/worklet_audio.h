#pragma once
// The browser's sound output. The game's mixer renders on a thread of its
// own, a quantum (128 frames) at a time, into a ring of frames in the
// program's shared memory; an audio worklet on the browser's audio thread
// reads the ring at 48 kHz, in a context asking for the shortest latency.
// The page's main thread carries no sound, so a slow frame is no dropout.
// The mixer keeps a fixed lead over the worklet: what the browser's audio
// device takes at one call (its base latency, a quantum on a quick one) and
// a little more for the mixer's thread waking late, so a sound the game
// starts is heard that much after, plus the device's own output latency.
// While the context is suspended (before the first tap, a hidden
// page) the worklet takes nothing, and the mixer waits with its clock;
// while a voice waits for its time on the audio clock (the prank's fart),
// the page keeps the sound going when it hides.
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/mixer_audio.h"

namespace gg {

struct WorkletAudioSettings {
  // Frames rendered ahead of the worklet beyond what the audio device takes
  // at one call: a quantum (2.7 ms) of slack for the mixer's thread waking
  // late on a busy phone. The lead never grows, so neither does the delay.
  int spareFrames = 128;
  MixerSettings mixer = {};
};

class WorkletAudio final : public MixerAudio {
public:
  // The browser's audio frames per worklet call, and the ring's size: a
  // whole number of quanta, so a block never wraps.
  static constexpr int kQuantum = 128;
  static constexpr int kRingFrames = 32 * kQuantum;

  // Starts the context, the worklet and the mixer's thread. Null when the
  // browser has no audio worklet (the page then uses SDL's output).
  static std::unique_ptr<WorkletAudio> open(WorkletAudioSettings settings = {});
  ~WorkletAudio() override;

  // Also tells the page the latest frame a voice waits for (it keeps the
  // sound going while it hides, and the screen awake while it waits).
  VoiceId play(const ClipRef& clip, const VoiceSettings& settings) override;
  void endFrame(double) override { releaseEnded(); }
  bool audible() const override { return true; }

private:
  explicit WorkletAudio(WorkletAudioSettings settings);
  void renderAhead();

  // The fixed lead over the worklet, in frames: whole quanta.
  uint32_t lead_ = 0;
  std::vector<float> ring_;
  // Frames the mixer has put in the ring, and frames the worklet has taken
  // (stored, and this thread woken, by the worklet with Atomics); both
  // count on past 2^32, and only their difference is read.
  std::atomic<uint32_t> written_{0};
  std::atomic<uint32_t> taken_{0};
  // Quanta the worklet found the ring short of, read by the page's tests
  // and benchmark.
  std::atomic<uint32_t> late_{0};
  // The low half of the latest frame a voice waits for: the page compares
  // it with written_.
  std::atomic<uint32_t> awaited_{0};
  std::atomic<bool> running_{true};
  std::thread thread_;
};

// The worklet output, or SDL's when the browser has no audio worklet.
std::unique_ptr<Audio> makeWorkletAudio();

} // namespace gg
