#pragma once
// The headless audio output: the game's own mixer, rendering on the game
// thread as frames pass, into memory instead of a device. It is what the game
// runs on without a sound device, and what tests listen to.
//
// Timing is the device's: the mixer renders blocks of `blockFrames` as wall
// time passes, and a voice started during a frame sounds from the first block
// after that frame, exactly as the device would first hear it.
#include <memory>
#include <vector>

#include "platform/audio/mixer_audio.h"

namespace gg {

struct MemoryAudioSettings {
  int blockFrames = 256;     // frames per render, as the device's buffer
  bool keepOutput = true;    // keep every rendered frame for output(); off: render and forget
  MixerSettings mixer = {};
};

class MemoryAudio final : public MixerAudio {
public:
  explicit MemoryAudio(MemoryAudioSettings settings = {});

  void endFrame(double realSeconds) override;

  // Every frame rendered so far, interleaved left, right (with keepOutput).
  const std::vector<float>& output() const { return output_; }

private:
  MemoryAudioSettings settings_;
  std::vector<float> output_;
};

// The output for a run without sound (tests, the script driver): renders and
// forgets, so voices end on time and the game runs on as it would with sound.
std::unique_ptr<Audio> makeHeadlessAudio();

} // namespace gg
