#include "platform/web_audio/worklet_audio.h"

#include <algorithm>
#include <cmath>

#include <emscripten/threading.h>

#include "platform/diagnostics.h"
#include "platform/misuse.h"
#include "platform/sdl_audio/audio_backends.h"

// tools/web/page_library.js: starts the context and its worklet reading the
// ring; returns the frames its audio device takes at one call, or 0 when
// the browser has no audio worklet. Stops them again.
extern "C" int gg_worklet_start(float* ring, int ringFrames, int rate, uint32_t* written, uint32_t* taken,
                                uint32_t* late, uint32_t* awaited);
extern "C" void gg_worklet_stop();

namespace gg {

static_assert(WorkletAudio::kRingFrames % WorkletAudio::kQuantum == 0, "the ring holds whole quanta");
static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) && std::atomic<uint32_t>::is_always_lock_free,
              "the worklet reads the counters as plain 32-bit words");

WorkletAudio::WorkletAudio(WorkletAudioSettings settings)
    : MixerAudio(settings.mixer), ring_(std::size_t(kRingFrames) * Mixer::kChannels, 0.0f) {}

std::unique_ptr<WorkletAudio> WorkletAudio::open(WorkletAudioSettings settings) {
  require(settings.spareFrames >= 0 && settings.spareFrames <= kRingFrames / 2,
          "WorkletAudioSettings: spareFrames must be from 0 to half the ring");
  std::unique_ptr<WorkletAudio> audio(new WorkletAudio(settings));
  const int deviceFrames =
      gg_worklet_start(audio->ring_.data(), kRingFrames, Mixer::kRate, reinterpret_cast<uint32_t*>(&audio->written_),
                       reinterpret_cast<uint32_t*>(&audio->taken_), reinterpret_cast<uint32_t*>(&audio->late_),
                       reinterpret_cast<uint32_t*>(&audio->awaited_));
  if (deviceFrames <= 0) return nullptr;
  // Whole quanta, as the worklet takes them; a device that takes more at
  // one call than the ring holds still leaves the worklet a quantum to read.
  const int lead = (std::max(deviceFrames, kQuantum) + settings.spareFrames + kQuantum - 1) / kQuantum * kQuantum;
  audio->lead_ = uint32_t(std::min(lead, kRingFrames - kQuantum));
  audio->thread_ = std::thread([self = audio.get()] { self->renderAhead(); });
  return audio;
}

WorkletAudio::~WorkletAudio() {
  gg_worklet_stop();
  running_ = false;
  emscripten_futex_wake(&taken_, 1);
  thread_.join();
}

VoiceId WorkletAudio::play(const ClipRef& clip, const VoiceSettings& settings) {
  const VoiceId voice = MixerAudio::play(clip, settings);
  const auto frame = uint64_t(std::llround(settings.atClock * Mixer::kRate));
  if (voice != 0 && settings.atClock > clock()) awaited_.store(uint32_t(frame), std::memory_order_relaxed);
  return voice;
}

void WorkletAudio::renderAhead() {
  while (running_.load(std::memory_order_relaxed)) {
    const uint32_t taken = taken_.load(std::memory_order_acquire);
    const uint32_t written = written_.load(std::memory_order_relaxed);
    if (written - taken < lead_) {
      float* block = ring_.data() + std::size_t(written % kRingFrames) * Mixer::kChannels;
      mixer().applyCommands();
      mixer().render(block, kQuantum);
      written_.store(written + kQuantum, std::memory_order_release);
      continue;
    }
    // Until the worklet takes a quantum and wakes this thread; the timeout
    // only lets a stop be seen.
    emscripten_futex_wait(&taken_, taken, 100.0);
  }
}

std::unique_ptr<Audio> makeWorkletAudio() {
  if (auto worklet = WorkletAudio::open()) return worklet;
  diagnostic("this browser has no audio worklet; the sound is mixed on the page's main thread");
  return makeDeviceAudio();
}

} // namespace gg
