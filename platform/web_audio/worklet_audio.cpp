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
static_assert(LookAheadLimiter::kLookAhead <= WorkletAudio::kQuantum,
              "a sound's early start ends within the quantum the mixer renders from its start");
static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) && std::atomic<uint32_t>::is_always_lock_free,
              "the worklet reads the counters as plain 32-bit words");

WorkletAudio::WorkletAudio(WorkletAudioSettings settings)
    : MixerAudio(settings.mixer), outputGain_(settings.mixer.outputGain), ceiling_(settings.mixer.limiter.ceiling),
      ring_(std::size_t(kRingFrames) * Mixer::kChannels, 0.0f) {}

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
  emscripten_futex_wake(&taken_, 1);
  const auto frame = uint64_t(std::llround(settings.atClock * Mixer::kRate));
  if (voice != 0 && settings.atClock > clock()) awaited_.store(uint32_t(frame), std::memory_order_relaxed);
  return voice;
}

void WorkletAudio::renderAhead() {
  const auto early = [this](const MixerCommand& play) { return startEarly(play); };
  while (running_.load(std::memory_order_relaxed)) {
    const uint32_t taken = taken_.load(std::memory_order_acquire);
    const uint32_t written = written_.load(std::memory_order_relaxed);
    // Commands are taken as they come (play() wakes this thread), not only
    // as the mix moves on, so a new sound's start waits for no lead.
    mixer().applyCommandsHeardEarly(early);
    if (written - taken < lead_) {
      float* block = ring_.data() + std::size_t(written % kRingFrames) * Mixer::kChannels;
      mixer().render(block, kQuantum);
      playEarly(written + kQuantum);
      written_.store(written + kQuantum, std::memory_order_release);
      continue;
    }
    playEarly(written);
    // Until the worklet takes a quantum and wakes this thread, or a sound
    // starts; the timeout only lets a stop be seen.
    emscripten_futex_wait(&taken_, taken, 100.0);
  }
}

uint32_t WorkletAudio::startEarly(const MixerCommand& play) {
  // The mixer's clock is the ring's written frame: the mix plays the voice
  // from there, heard past the limiter's look-ahead. The worklet may be
  // reading the quantum at `taken`, so the start goes from the next one.
  const uint32_t mixHeard = written_.load(std::memory_order_relaxed) + LookAheadLimiter::kLookAhead;
  const uint32_t from = taken_.load(std::memory_order_acquire) + kQuantum;
  if (int32_t(mixHeard - from) <= 0 || earlyCount_ == int(early_.size()) || play.startFrame >= play.length) return 0;
  uint32_t frames = mixHeard - from;
  if (!play.loop) frames = std::min(frames, play.length - play.startFrame);
  early_[earlyCount_++] = EarlyStart{.samples = play.samples,
                                     .length = play.length,
                                     .clipFrame = play.startFrame,
                                     .loop = play.loop,
                                     .gainLeft = play.gainLeft * outputGain_,
                                     .gainRight = play.gainRight * outputGain_,
                                     .from = from,
                                     .to = from + frames};
  return frames;
}

void WorkletAudio::playEarly(uint32_t end) {
  for (int i = 0; i < earlyCount_;) {
    EarlyStart& start = early_[i];
    for (; start.from != start.to && int32_t(end - start.from) > 0; ++start.from) {
      if (start.clipFrame >= start.length) start.clipFrame = 0; // only a loop gets here
      const float sample = start.samples[start.clipFrame++] / Clip::kFullScale;
      float* frame = ring_.data() + std::size_t(start.from % kRingFrames) * Mixer::kChannels;
      frame[0] = std::clamp(frame[0] + sample * start.gainLeft, -ceiling_, ceiling_);
      frame[1] = std::clamp(frame[1] + sample * start.gainRight, -ceiling_, ceiling_);
    }
    if (start.from == start.to)
      start = early_[--earlyCount_];
    else
      ++i;
  }
}

std::unique_ptr<Audio> makeWorkletAudio() {
  if (auto worklet = WorkletAudio::open()) return worklet;
  diagnostic("this browser has no audio worklet; the sound is mixed on the page's main thread");
  return makeDeviceAudio();
}

} // namespace gg
