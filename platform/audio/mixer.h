#pragma once
// The game's mixer: up to kVoices clips playing at once, each with its own
// gain and pan, summed into stereo float frames, raised to the game's output
// level and held under full scale by a limiter that looks ahead (so what is
// heard lags the mix by LookAheadLimiter::kLookAhead frames, 2 ms). The
// frames it has rendered are the audio clock.
//
// Threads: the game thread sends commands (send) and reads the status
// (framesRendered, ended, position); the audio thread applies the commands
// and renders. Neither waits for the other, and render() never allocates,
// locks or frees: the game thread keeps every playing clip alive until it
// sees the voice ended.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/audio.h"
#include "platform/audio/command_queue.h"
#include "platform/audio/look_ahead_limiter.h"

namespace gg {

struct MixerSettings {
  // The game's output level, on the sum of the voices: every sound sits at
  // -21 LUFS as a phone plays it (see kSoundLoudness), a centred one gives
  // each side 3 dB less, so a race minute of one runner's farts would come
  // out near -24 LUFS on a phone's speaker. Doubled, it comes out near
  // -18 LUFS, the level of other phone games, and the limiter takes the
  // overlaps' peaks.
  float outputGain = 2.5f;
  LimiterSettings limiter = {.ceiling = 0.89f, .release = 0.08, .rate = Clip::kSampleRate};
};

// One instruction from the game thread to the audio thread.
struct MixerCommand {
  enum class Type : uint8_t { Play, Stop, StopAt, SetLoop, SetGain };
  Type type = Type::Play;
  uint8_t slot = 0;
  VoiceId voice = 0;
  // Play only: the clip's stored samples (see Clip).
  const int16_t* samples = nullptr;
  uint32_t length = 0;
  uint32_t startFrame = 0;
  float gainLeft = 0.0f; // Play and SetGain
  float gainRight = 0.0f;
  bool loop = false; // Play and SetLoop
  // StopAt only: the output frame on which the voice is silent.
  uint64_t stopFrame = 0;
  // Play only: the output frame the voice starts on (one gone: at once).
  uint64_t playFrame = 0;
};

class Mixer {
public:
  static constexpr int kRate = Clip::kSampleRate;
  static constexpr int kChannels = 2;
  static constexpr int kVoices = 64;
  static constexpr std::size_t kQueueSize = 1024;
  // A stop fades over this many frames, ending on the stop frame, so it
  // never clicks.
  static constexpr int kStopFade = 96;

  explicit Mixer(MixerSettings settings = {});

  // Game thread ----------------------------------------------------------
  // False when the queue is full (the audio thread has stalled).
  bool send(const MixerCommand& command) { return queue_.push(command); }

  // Any thread ------------------------------------------------------------
  uint64_t framesRendered() const { return framesRendered_.load(std::memory_order_acquire); }
  // The voice in `slot` has ended for good and the mixer no longer reads its clip.
  bool ended(int slot, VoiceId voice) const {
    return ended_[slot].load(std::memory_order_acquire) == voice;
  }
  // Frames into its clip that `voice` has reached; false before the mixer
  // has started it.
  bool position(int slot, VoiceId voice, uint32_t& frames) const;

  // Audio thread ------------------------------------------------------------
  // Applies up to `limit` queued commands, oldest first; returns how many.
  std::size_t applyCommands(std::size_t limit = std::numeric_limits<std::size_t>::max());
  // The same for an output that plays the start of a sound ahead of the mix
  // (the browser's, whose mix runs well ahead of what is heard): each Play
  // due at once is first handed to `heardEarly(command)`, which returns how
  // many frames of its clip are played by then, and the voice starts that
  // far in. Never allocates.
  template <class HeardEarly> std::size_t applyCommandsHeardEarly(HeardEarly&& heardEarly) {
    std::size_t applied = 0;
    MixerCommand command;
    while (queue_.pop(command)) {
      if (command.type == MixerCommand::Type::Play && command.playFrame <= clock_)
        command.startFrame += uint32_t(heardEarly(std::as_const(command)));
      apply(command);
      ++applied;
      ++commandsApplied_;
    }
    return applied;
  }
  // Commands applied since the start; read by whichever thread renders.
  uint64_t commandsApplied() const { return commandsApplied_; }
  // Renders `frames` interleaved stereo frames into `out`, overwriting it.
  void render(float* out, std::size_t frames);

private:
  struct Voice {
    VoiceId id = 0;  // 0: the slot is idle
    const int16_t* samples = nullptr;
    uint32_t length = 0;
    uint32_t position = 0;
    float gainLeft = 0.0f;
    float gainRight = 0.0f;
    bool loop = false;
    uint64_t stopFrame = std::numeric_limits<uint64_t>::max();
    uint64_t playFrame = 0;
  };

  void apply(const MixerCommand& command);
  void finish(int slot);
  // Mixes one voice into `out`; false when the voice ended in this block.
  bool mixVoice(Voice& voice, float* out, std::size_t frames, uint64_t firstFrame);

  MixerSettings settings_;
  LookAheadLimiter limiter_;
  CommandQueue<MixerCommand, kQueueSize> queue_;
  std::array<Voice, kVoices> voices_{};
  uint64_t clock_ = 0;  // the audio thread's own copy of framesRendered_
  uint64_t commandsApplied_ = 0;
  std::atomic<uint64_t> framesRendered_{0};
  std::array<std::atomic<VoiceId>, kVoices> ended_{};
  // Per slot: voice id in the high half, frames into the clip in the low half,
  // so a reader never pairs one voice's id with another's position.
  std::array<std::atomic<uint64_t>, kVoices> status_{};
};

} // namespace gg
