/*
 * Each frame first lets go of the clips of ended voices, then renders the blocks that have fallen
 * due, storing or discarding them as the settings say.
 */
#include "platform/audio/memory_audio.h"

#include <cassert>

namespace gg {

MemoryAudio::MemoryAudio(MemoryAudioSettings settings) : MixerAudio(settings.mixer), settings_(settings) {
  assert(settings_.blockFrames > 0 && "MemoryAudio needs a block of at least one frame");
}

void MemoryAudio::endFrame(double realSeconds) {
  releaseEnded();
  renderElapsed(realSeconds, settings_.blockFrames, settings_.keepOutput ? &output_ : nullptr);
}

std::unique_ptr<Audio> makeHeadlessAudio() {
  return std::make_unique<MemoryAudio>(MemoryAudioSettings{.keepOutput = false});
}

} // namespace gg
