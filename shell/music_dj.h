#pragma once
// The music player of a scene: whenever the audio source on its own object
// falls silent, it picks the next clip of its list, in list order with
// wrap-around or at random, and plays it.
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_source.h"
#include "platform/component.h"

namespace gg {

class MusicDJ final : public Behaviour<MusicDJ> {
public:
  static constexpr std::string_view Kind = "MusicDJ";

  // True: each pick is random (the same clip can come twice in a row).
  // False: list order, starting at position 1 and wrapping to 0.
  bool randomPlay = false;
  // The music. Left empty, the player stays silent and says so once on the
  // engine diagnostics.
  std::vector<ClipRef> clips;

protected:
  void start() override;
  void update() override;

private:
  ClipRef GetRandomClip();
  ClipRef GetNextClip();

  AudioSource* audioSource = nullptr;
  int clipOrder = 0;
};

} // namespace gg
