#pragma once
// The game thread's half of the mixer, shared by every output that uses it
// (the device and the headless one): it implements the audio interface by
// sending commands to the mixer and reading back what the mixer reports.
// It never waits for the audio thread.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio.h"
#include "platform/audio/mixer.h"

namespace gg {

class MixerAudio : public Audio {
public:
  explicit MixerAudio(MixerSettings settings = {}) : mixer_(settings) {}

  // Returns 0 too when all voices are busy or the mixer has stalled.
  VoiceId play(const ClipRef& clip, const VoiceSettings& settings) override;
  void stop(VoiceId voice) override;
  void stopAt(VoiceId voice, double clockTime) override;
  void setLoop(VoiceId voice, bool loop) override;
  void setGain(VoiceId voice, float gain) override;
  bool isPlaying(VoiceId voice) const override;
  double position(VoiceId voice) const override;
  double clock() const override { return double(mixer_.framesRendered()) / Mixer::kRate; }

protected:
  Mixer& mixer() { return mixer_; }
  // Lets go of the clips of voices that have ended; once a frame.
  void releaseEnded();
  // Renders, on the calling thread, the blocks of `blockFrames` that fall due
  // as `realSeconds` of wall time pass: every block that starts before the new
  // wall time. Commands sent during the frame that just ran wait for the next
  // call, as a device would only hear them in the block after the frame: so
  // the timing here is the device's. Appends the output to `keep` when given.
  void renderElapsed(double realSeconds, int blockFrames, std::vector<float>* keep);
  // Restarts the wall time from the frames rendered so far (after the audio
  // thread stopped rendering, for instance).
  void resyncWallTime();

private:
  struct Slot {
    VoiceId id = 0;  // 0: never used
    ClipRef clip;    // kept alive while the mixer may read it
    double startAt = 0.0;
    double panAngle = 0.0; // the voice's constant-power pan, kept for a change of gain
    bool stopped = false;
  };
  bool send(const MixerCommand& command);
  int find(VoiceId voice) const;

  Mixer mixer_;
  std::array<Slot, Mixer::kVoices> slots_;
  VoiceId lastId_ = 0;
  uint64_t commandsSent_ = 0;
  bool warnedFull_ = false;

  // renderElapsed() state.
  double wallSeconds_ = 0.0;
  uint64_t released_ = 0;  // commands the mixer may have applied by now
  std::vector<float> block_;
};

} // namespace gg
