/*
 * Plays one clip through the audio interface, holding at most two voices: the one playing and one
 * waiting for its clock time. playAtClock starts the waiting voice, and the next play() adopts it
 * as the playing one. Gain is the source's own times the player's level for its kind of sound,
 * worked out at the start and again by applyLevels.
 */
#include "platform/audio_source.h"

#include <utility>

namespace gg {

namespace {

VoiceSettings voiceOf(const AudioSourceSettings& settings, const SoundLevels& levels, double position, double atClock) {
  return {.gain = settings.gain * levels.gain(settings.kind),
          .pan = settings.pan,
          .loop = settings.loop,
          .startAt = position,
          .atClock = atClock};
}

} // namespace

void AudioSource::play(double position) {
  // Taken out before stop(), which would otherwise silence the waiting voice too. When one is
  // adopted, `position` has no effect.
  const VoiceId waiting = std::exchange(waiting_, 0);
  stop();
  ++plays_;
  voice_ = waiting != 0 ? waiting : audio().play(settings_.clip, voiceOf(settings_, audio().levels(), position, 0.0));
  if (voice_ != 0) audio().noteStarted(voice_, settings_.clip, settings_.kind);
}

void AudioSource::playAtClock(double clockTime) {
  stop();
  waiting_ = audio().play(settings_.clip, voiceOf(settings_, audio().levels(), 0.0, clockTime));
}

void AudioSource::setLoop(bool loop) {
  settings_.loop = loop;
  if (voice_ != 0) audio().setLoop(voice_, loop);
}

void AudioSource::stop() {
  for (VoiceId* voice : {&voice_, &waiting_}) {
    if (*voice != 0) audio().stop(*voice);
    *voice = 0;
  }
}

void AudioSource::applyLevels() {
  if (voice_ != 0) audio().setGain(voice_, settings_.gain * audio().levels().gain(settings_.kind));
}

void AudioSource::stopAt(double clockTime) {
  if (voice_ != 0) audio().stopAt(voice_, clockTime);
}

// voice_ keeps its id after the clip runs out, so the audio has to be asked as well.
bool AudioSource::isPlaying() const { return voice_ != 0 && audio().isPlaying(voice_); }

double AudioSource::position() const { return voice_ == 0 ? 0.0 : audio().position(voice_); }

void AudioSource::onEnable() {
  if (settings_.playOnActivate) play();
}

// A sound cut off by its object going inactive, as a deactivated object
// falls silent; one made to outlive its object plays on until the scene goes.
void AudioSource::onDisable() {
  if (settings_.stopOnDeactivate) stop();
}

} // namespace gg
