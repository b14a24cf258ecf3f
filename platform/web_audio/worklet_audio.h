#pragma once
// The browser's sound output. The game's mixer renders on a thread of its
// own, a quantum (128 frames) at a time, into a ring of frames in the
// program's shared memory; an audio worklet on the browser's audio thread
// reads the ring at 48 kHz, in a context asking for the shortest latency.
// The page's main thread carries no sound, so a slow frame is no dropout.
// The mixer keeps a fixed lead over the worklet: what the browser's audio
// device takes at one call (its base latency, a quantum on a quick one) and
// enough more that its thread may sleep for 18 ms (a busy phone's, or
// Chromium's with the CPU six times slower) without a gap. A sound started
// at once is not kept waiting behind that lead: its start is played into
// the frames the worklet has still to take, from the quantum after the one
// it may be reading, up to where the mix itself plays the rest (past the
// limiter, so held under full scale only by a clamp for those few ms).
// While the context is suspended (before the first tap, a hidden
// page) the worklet takes nothing, and the mixer waits with its clock;
// while a voice waits for its time on the audio clock (the prank's fart),
// the page keeps the sound going when it hides.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/mixer_audio.h"

namespace gg {

struct WorkletAudioSettings {
  // Frames rendered ahead of the worklet beyond what the audio device takes
  // at one call: slack for the mixer's thread sleeping on a busy phone. It
  // delays only changes to sounds already playing (a stop, a new gain): a
  // new sound's start is played ahead of the mix.
  int spareFrames = 896;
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

  // Also wakes the mixer's thread, which plays the start of a sound due at
  // once ahead of the mix, and tells the page the latest frame a voice
  // waits for (it keeps the sound going while it hides, and the screen
  // awake while it waits).
  VoiceId play(const ClipRef& clip, const VoiceSettings& settings) override;
  void endFrame(double) override { releaseEnded(); }
  bool audible() const override { return true; }

private:
  // The start of a sound played into ring frames the worklet has not taken.
  struct EarlyStart {
    const int16_t* samples = nullptr;
    uint32_t length = 0;
    uint32_t clipFrame = 0; // the clip's next frame to play
    bool loop = false;
    float gainLeft = 0.0f, gainRight = 0.0f;
    uint32_t from = 0, to = 0; // the ring frames still to play it into
  };

  explicit WorkletAudio(WorkletAudioSettings settings);
  void renderAhead();
  // The mixer's thread: notes the start of `play` to play ahead of the mix;
  // returns how many of its frames that covers.
  uint32_t startEarly(const MixerCommand& play);
  // Plays the early starts into the ring up to frame `end` (not taken yet).
  void playEarly(uint32_t end);

  // The fixed lead over the worklet, in frames: whole quanta.
  uint32_t lead_ = 0;
  // The mix's own level and ceiling, for the early starts.
  float outputGain_;
  float ceiling_;
  // The mixer's thread's own: the early starts still playing.
  std::array<EarlyStart, Mixer::kVoices> early_{};
  int earlyCount_ = 0;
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
