/*
 * Turns queued commands into playing voices, and voices into limited stereo output. applyCommands
 * pops commands into apply, which starts or changes the voice in one slot; render then mixes the
 * live voices through mixVoice, scales and limits the sum, and advances the clock. voices_ belongs
 * to the rendering thread, and the game thread learns of it through the atomics status_, ended_
 * and framesRendered_. A slot can be reused once finish has published its voice's id.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace gg {

Mixer::Mixer(MixerSettings settings) : settings_(settings), limiter_(settings.limiter) {}

bool Mixer::position(int slot, VoiceId voice, uint32_t& frames) const {
  const uint64_t status = status_[slot].load(std::memory_order_acquire);
  if (VoiceId(status >> 32) != voice) return false;
  frames = uint32_t(status);
  return true;
}

std::size_t Mixer::applyCommands(std::size_t limit) {
  std::size_t applied = 0;
  MixerCommand command;
  // The limit is tested before the pop, so a command past it stays queued instead of being lost.
  while (applied < limit && queue_.pop(command)) {
    apply(command);
    ++applied;
    ++commandsApplied_;
  }
  return applied;
}

void Mixer::apply(const MixerCommand& command) {
  assert(command.slot < kVoices && "MixerCommand names a voice slot the mixer does not have");
  Voice& voice = voices_[command.slot];
  switch (command.type) {
  case MixerCommand::Type::Play:
    // The game thread only reuses a slot it has seen ended, so it is idle here.
    voice = Voice{.id = command.voice,
                  .samples = command.samples,
                  .length = command.length,
                  .position = command.startFrame,
                  .gainLeft = command.gainLeft,
                  .gainRight = command.gainRight,
                  .loop = command.loop,
                  .playFrame = command.playFrame};
    // A looping start wraps into the clip: frame 2500 of a clip of 1000 becomes 500.
    if (voice.loop && voice.length > 0) voice.position %= voice.length;
    status_[command.slot].store(uint64_t(voice.id) << 32 | voice.position, std::memory_order_release);
    // A start at or past the end finishes at once. So does an empty clip, which must not reach
    // mixVoice: a loop of 0 frames would never advance there.
    if (voice.position >= voice.length) finish(command.slot);
    break;
  case MixerCommand::Type::Stop:
    // The voice may have ended before its command came, and the slot may hold another by now.
    if (voice.id != command.voice) return;
    // An earlier stop frame stands. At clock 1000 the stop lands on 1096, so the fade begins with
    // the next frame mixed.
    voice.stopFrame = std::min(voice.stopFrame, clock_ + kStopFade);
    break;
  case MixerCommand::Type::StopAt:
    if (voice.id != command.voice) return;
    voice.stopFrame = command.stopFrame;
    break;
  case MixerCommand::Type::SetLoop:
    if (voice.id != command.voice) return;
    voice.loop = command.loop;
    break;
  case MixerCommand::Type::SetGain:
    if (voice.id != command.voice) return;
    voice.gainLeft = command.gainLeft;
    voice.gainRight = command.gainRight;
    break;
  }
}

void Mixer::finish(int slot) {
  const VoiceId id = voices_[slot].id;
  // Cleared before the id is published: from then on the game thread may free the clip and reuse
  // the slot.
  voices_[slot] = Voice{};
  ended_[slot].store(id, std::memory_order_release);
}

void Mixer::render(float* out, std::size_t frames) {
  std::memset(out, 0, frames * kChannels * sizeof(float));
  for (int slot = 0; slot < kVoices; ++slot) {
    Voice& voice = voices_[slot];
    if (voice.id == 0) continue;
    // A voice due later waits for its frame, in this block or a later one.
    const std::size_t wait = voice.playFrame > clock_ ? std::size_t(std::min<uint64_t>(voice.playFrame - clock_, frames)) : 0;
    // At clock 1000 with 256 frames, a start at 1100 leaves 100 frames untouched and mixes 156; a
    // start at 1300 skips the block.
    if (wait == frames) continue;
    const bool going = mixVoice(voice, out + wait * kChannels, frames - wait, clock_ + wait);
    if (!going) {
      finish(slot);
      continue;
    }
    status_[slot].store(uint64_t(voice.id) << 32 | voice.position, std::memory_order_release);
  }
  if (settings_.outputGain != 1.0f)
    for (std::size_t i = 0; i < frames * kChannels; ++i) out[i] *= settings_.outputGain;
  // After the output gain, so the ceiling holds for what leaves here. Silent blocks pass through
  // too, as the limiter's delay may still hold sound.
  limiter_.run(out, frames);
  clock_ += frames;
  framesRendered_.store(clock_, std::memory_order_release);
}

bool Mixer::mixVoice(Voice& voice, float* out, std::size_t frames, uint64_t firstFrame) {
  std::size_t i = 0;
  while (i < frames) {
    const uint64_t frame = firstFrame + i;
    if (frame >= voice.stopFrame) return false;
    if (voice.position >= voice.length) {
      if (!voice.loop) return false;
      voice.position = 0;
    }
    // A run of frames with nothing to decide inside it: up to the end of the
    // block, of the clip, or the start of the stop fade.
    const uint64_t untilStop = voice.stopFrame - frame;
    const bool fading = untilStop <= uint64_t(kStopFade);
    std::size_t run = std::min<std::size_t>(frames - i, voice.length - voice.position);
    // With the stop 150 frames off, 54 frames play at full gain, then 96 fade from 96/96 down to
    // 1/96. untilStop is above kStopFade here, so the run is at least 1.
    if (!fading) run = std::min<uint64_t>(run, untilStop - kStopFade);
    const int16_t* in = voice.samples + voice.position;
    float* o = out + i * kChannels;
    if (fading) {
      for (std::size_t k = 0; k < run && k < untilStop; ++k) {
        const float s = in[k] / Clip::kFullScale * (float(untilStop - k) / kStopFade);
        o[2 * k] += s * voice.gainLeft;
        o[2 * k + 1] += s * voice.gainRight;
      }
      run = std::min<std::size_t>(run, untilStop);
    } else {
      for (std::size_t k = 0; k < run; ++k) {
        const float s = in[k] / Clip::kFullScale;
        o[2 * k] += s * voice.gainLeft;
        o[2 * k + 1] += s * voice.gainRight;
      }
    }
    voice.position += uint32_t(run);
    i += run;
  }
  // The block ended right on the clip's end or on the stop frame.
  if (firstFrame + frames >= voice.stopFrame) return false;
  // A loop ending right on the block's edge keeps position at length; the next call wraps it to 0.
  return voice.loop || voice.position < voice.length;
}

} // namespace gg
