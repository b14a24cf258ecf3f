#include "platform/audio_source.h"

namespace gg {

void AudioSource::play(double position) {
  stop();
  ++plays_;
  voice_ = audio().play(settings_.clip, VoiceSettings{.gain = settings_.gain * audio().levels().gain(settings_.kind),
                                                     .pan = settings_.pan,
                                                     .loop = settings_.loop,
                                                     .startAt = position});
  if (voice_ != 0) audio().noteStarted(voice_, settings_.clip, settings_.kind);
}

void AudioSource::setLoop(bool loop) {
  settings_.loop = loop;
  if (voice_ != 0) audio().setLoop(voice_, loop);
}

void AudioSource::stop() {
  if (voice_ == 0) return;
  audio().stop(voice_);
  voice_ = 0;
}

void AudioSource::applyLevels() {
  if (voice_ != 0) audio().setGain(voice_, settings_.gain * audio().levels().gain(settings_.kind));
}

void AudioSource::stopAt(double clockTime) {
  if (voice_ != 0) audio().stopAt(voice_, clockTime);
}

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
