/*
 * Keeps the game thread's record of the voice slots and turns each request into a mixer command.
 * play picks a free slot and stores the clip beside the new voice id; the later calls look the
 * slot up by that id and send their change. What has really happened is read back from the mixer,
 * so a slot stays taken until the mixer reports its voice ended. For outputs without an audio
 * thread, renderElapsed also does the mixer's side, applying commands and rendering blocks.
 */
#include "platform/audio/mixer_audio.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/diagnostics.h"

namespace gg {

bool MixerAudio::send(const MixerCommand& command) {
  if (!mixer_.send(command)) {
    if (!warnedFull_) diagnostic("the audio mixer is not taking commands; sounds are dropped");
    warnedFull_ = true;
    return false;
  }
  // Counts what the queue accepted, so that renderElapsed can set it against the mixer's
  // commandsApplied.
  ++commandsSent_;
  return true;
}

int MixerAudio::find(VoiceId voice) const {
  // Unused slots have id 0, so a search for 0 would find one of them.
  if (voice == 0) return -1;
  for (int i = 0; i < Mixer::kVoices; ++i)
    if (slots_[i].id == voice) return i;
  return -1;
}

VoiceId MixerAudio::play(const ClipRef& clip, const VoiceSettings& settings) {
  if (!clip || clip->samples.empty()) return 0;
  int free = -1;
  // A stopped voice still occupies its slot until the mixer reports it ended, since its fade reads
  // the clip.
  for (int i = 0; i < Mixer::kVoices && free < 0; ++i)
    if (slots_[i].id == 0 || mixer_.ended(i, slots_[i].id)) free = i;
  if (free < 0) return 0;

  if (++lastId_ == 0) ++lastId_;
  // Constant-power pan: the centre is as loud as either side.
  const double angle = (std::clamp(double(settings.pan), -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
  const double start = std::max(0.0, settings.startAt) * Mixer::kRate;
  const MixerCommand command{.type = MixerCommand::Type::Play,
                             .slot = uint8_t(free),
                             .voice = lastId_,
                             .samples = clip->samples.data(),
                             .length = uint32_t(clip->samples.size()),
                             .startFrame = uint32_t(std::min<long long>(std::llround(start), UINT32_MAX)),
                             .gainLeft = float(settings.gain * std::cos(angle)),
                             .gainRight = float(settings.gain * std::sin(angle)),
                             .loop = settings.loop,
                             .playFrame = uint64_t(std::llround(std::max(0.0, settings.atClock) * Mixer::kRate))};
  if (!send(command)) return 0;
  // Written only once the command is queued, so a failed send leaves the slot as it was. The clip
  // reference keeps alive the samples the command points to.
  slots_[free] = Slot{.id = lastId_, .clip = clip, .startAt = std::max(0.0, settings.startAt), .panAngle = angle};
  return lastId_;
}

void MixerAudio::stop(VoiceId voice) {
  const int slot = find(voice);
  if (slot < 0 || slots_[slot].stopped) return;
  // isPlaying turns false from here on, while the mixer may still be fading the voice out.
  slots_[slot].stopped = true;
  send({.type = MixerCommand::Type::Stop, .slot = uint8_t(slot), .voice = voice});
}

void MixerAudio::stopAt(VoiceId voice, double clockTime) {
  const int slot = find(voice);
  if (slot < 0 || slots_[slot].stopped) return;
  const uint64_t frame = uint64_t(std::llround(std::max(0.0, clockTime) * Mixer::kRate));
  // The slot is not marked stopped: the voice counts as playing until its end, and a later call
  // can move the frame.
  send({.type = MixerCommand::Type::StopAt, .slot = uint8_t(slot), .voice = voice, .stopFrame = frame});
}

void MixerAudio::setLoop(VoiceId voice, bool loop) {
  const int slot = find(voice);
  if (slot < 0 || slots_[slot].stopped) return;
  send({.type = MixerCommand::Type::SetLoop, .slot = uint8_t(slot), .voice = voice, .loop = loop});
}

void MixerAudio::setGain(VoiceId voice, float gain) {
  const int slot = find(voice);
  if (slot < 0 || slots_[slot].stopped) return;
  const double angle = slots_[slot].panAngle;
  send({.type = MixerCommand::Type::SetGain,
        .slot = uint8_t(slot),
        .voice = voice,
        .gainLeft = float(gain * std::cos(angle)),
        .gainRight = float(gain * std::sin(angle))});
}

bool MixerAudio::isPlaying(VoiceId voice) const {
  const int slot = find(voice);
  return slot >= 0 && !slots_[slot].stopped && !mixer_.ended(slot, voice);
}

double MixerAudio::position(VoiceId voice) const {
  const int slot = find(voice);
  if (slot < 0) return 0.0;
  uint32_t frames = 0;
  if (!mixer_.position(slot, voice, frames)) return slots_[slot].startAt;
  return double(frames) / Mixer::kRate;
}

void MixerAudio::releaseEnded() {
  // The id stays in the slot, so find and position still answer for an ended voice until the slot
  // is reused.
  for (int i = 0; i < Mixer::kVoices; ++i)
    if (slots_[i].clip && mixer_.ended(i, slots_[i].id)) slots_[i].clip = nullptr;
}

void MixerAudio::resyncWallTime() {
  wallSeconds_ = double(mixer_.framesRendered()) / Mixer::kRate;
  released_ = commandsSent_;
}

void MixerAudio::renderElapsed(double realSeconds, int blockFrames, std::vector<float>* keep) {
  wallSeconds_ += std::max(0.0, realSeconds);
  const uint64_t wallFrame = uint64_t(std::floor(wallSeconds_ * Mixer::kRate));
  block_.resize(std::size_t(blockFrames) * Mixer::kChannels);
  // With wallFrame 480 and blocks of 256, the blocks at 0 and 256 are rendered and the clock
  // reaches 512; the 32 frames ahead count towards the next call.
  while (mixer_.framesRendered() < wallFrame) {
    // released_ does not change in this loop, so the first block takes the commands that are due
    // and later blocks get a limit of 0.
    mixer_.applyCommands(released_ - mixer_.commandsApplied());
    mixer_.render(block_.data(), blockFrames);
    if (keep) keep->insert(keep->end(), block_.begin(), block_.end());
  }
  released_ = commandsSent_;
}

} // namespace gg
