#pragma once
// An audio source on a scene object. With playOnActivate (the default) it is
// a sound object: it plays its clip each time its object becomes active in
// the scene, and not when the object is activated while already active.
// Switching the object off cuts its sound, unless the settings say otherwise.
#include <string_view>

#include "platform/audio.h"
#include "platform/component.h"

namespace gg {

struct AudioSourceSettings {
  ClipRef clip{};
  bool playOnActivate = true;
  bool loop = false;
  // false: a sound once started plays to its end even when its object is
  // switched off straight after (a button that hides itself as it sounds).
  bool stopOnDeactivate = true;
  float gain = 1.0f;
  float pan = 0.0f;
  SoundKind kind = SoundKind::effect; // which of the player's volumes scales it
};

class AudioSource final : public Component {
public:
  explicit AudioSource(AudioSourceSettings settings = {}) : settings_(std::move(settings)) {}

  std::string_view kind() const override { return "AudioSource"; }

  const ClipRef& clip() const { return settings_.clip; }
  void setClip(ClipRef clip) { settings_.clip = std::move(clip); }
  bool loop() const { return settings_.loop; }
  SoundKind soundKind() const { return settings_.kind; }
  // Also reaches the clip playing now.
  void setLoop(bool loop);

  // Starts the clip from its beginning (or `position` seconds in), cutting
  // off what this source was playing.
  void play(double position = 0.0);
  // Starts the clip when the audio clock reaches `clockTime` (seconds), so
  // it sounds on time even while the frames lag or have stopped (a hidden
  // page). The next play() takes that voice as it is instead of starting
  // another: it is counted, and told to the captions, then.
  void playAtClock(double clockTime);
  // Stops what plays, and a clip waiting for its clock time.
  void stop();
  // Brings the sound playing now to the player's volumes as they are now.
  void applyLevels();
  // Ends playback when the audio clock reaches `clockTime`.
  void stopAt(double clockTime);
  bool isPlaying() const;
  // Seconds into the clip.
  double position() const;

  // How many times this source started playing since its scene was built.
  int plays() const { return plays_; }

protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override { stop(); }

private:
  AudioSourceSettings settings_;
  VoiceId voice_ = 0;
  VoiceId waiting_ = 0; // started by playAtClock, not yet taken by play()
  int plays_ = 0;
};

} // namespace gg
