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
  // True where background workers make the clips: a pick not made yet
  // starts once it is, rather than being made in the frame, which it would
  // hold up. False: it is made there and then.
  bool waitForMade = false;

protected:
  void start() override;
  void update() override;

private:
  ClipRef GetRandomClip();
  ClipRef GetNextClip();

  AudioSource* audioSource = nullptr;
  int clipOrder = 0;
  ClipRef picked; // the next clip, picked and waiting to be made
};

} // namespace gg
