#pragma once
// The audio output: plays clips as voices. Backends: a real device and a
// headless one that renders into memory with the same mixer.
#include <cstdint>
#include <utility>

#include "platform/clip.h"

namespace gg {

// A playing voice; 0 means none.
using VoiceId = uint32_t;

struct VoiceSettings {
  float gain = 1.0f;
  float pan = 0.0f;          // -1 left .. +1 right
  bool loop = false;
  double startAt = 0.0;      // playback position in the clip, seconds
  // The audio clock's time to start on (seconds; 0 or a time gone: at once),
  // so a sound comes on time however late the frames run, or while they
  // have stopped.
  double atClock = 0.0;
};

// What a sound is to the player's volume settings.
enum class SoundKind { effect, music };

// The player's volume settings, applied to every sound as it starts.
struct SoundLevels {
  float music = 1.0f;
  float effects = 1.0f;
  bool muted = false;
  float gain(SoundKind kind) const { return muted ? 0.0f : kind == SoundKind::music ? music : effects; }
};

// The latest sound a source started: what the captions show.
struct StartedSound {
  VoiceId voice = 0;
  ClipRef clip{};
  SoundKind kind = SoundKind::effect;
  uint64_t count = 0; // sounds started so far, so each start is told from the last
};

class Audio {
public:
  virtual ~Audio() = default;
  // The player's volumes; sound sources scale each sound they start by them.
  const SoundLevels& levels() const { return levels_; }
  void setLevels(const SoundLevels& levels) { levels_ = levels; }
  // Sound sources tell each sound they start, for the captions.
  const StartedSound& lastStarted() const { return lastStarted_; }
  void noteStarted(VoiceId voice, ClipRef clip, SoundKind kind) {
    lastStarted_ = {voice, std::move(clip), kind, lastStarted_.count + 1};
  }
  // Starts a voice; returns 0 when the clip is empty.
  virtual VoiceId play(const ClipRef& clip, const VoiceSettings& settings) = 0;
  virtual void stop(VoiceId voice) = 0;
  // Ends the voice when the audio clock reaches `clockTime` seconds.
  virtual void stopAt(VoiceId voice, double clockTime) = 0;
  // Switches looping of a playing voice; a voice no longer looping ends at
  // the end of its clip.
  virtual void setLoop(VoiceId voice, bool loop) = 0;
  // Changes the loudness of a playing voice (the player moved a volume).
  virtual void setGain(VoiceId voice, float gain) {}
  // As far as the game thread knows: the voice has not ended yet.
  virtual bool isPlaying(VoiceId voice) const = 0;
  // Seconds into the clip that the voice has played.
  virtual double position(VoiceId voice) const = 0;
  // The audio clock: seconds of output rendered since the device started.
  virtual double clock() const = 0;
  // Once per frame, after the game's own work; `realSeconds` of wall time passed.
  virtual void endFrame(double realSeconds) {}
  // Whether a sound device is open now, so the player hears what plays.
  virtual bool audible() const { return false; }

private:
  SoundLevels levels_;
  StartedSound lastStarted_;
};

// Plays nothing and keeps no voice alive; for tests that do not listen.
class SilentAudio final : public Audio {
public:
  // Nobody listens, so a clip not made yet is taken for a sound and left unmade.
  VoiceId play(const ClipRef& clip, const VoiceSettings&) override {
    return clip && (!clip.ready() || !clip->samples.empty()) ? ++last_ : 0;
  }
  void stop(VoiceId) override {}
  void stopAt(VoiceId, double) override {}
  void setLoop(VoiceId, bool) override {}
  bool isPlaying(VoiceId) const override { return false; }
  double position(VoiceId) const override { return 0.0; }
  double clock() const override { return clock_; }
  void endFrame(double realSeconds) override { clock_ += realSeconds; }

private:
  VoiceId last_ = 0;
  double clock_ = 0.0;
};

} // namespace gg
