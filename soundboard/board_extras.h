#pragma once
// The soundboard's own extras beside its pages: a key that plays one of the
// hundred sounds at random, and a key that silences every sound playing.
// Neither touches a key's sound object, so no key is spent or re-armed by
// them: the pages, spent looks and resets go on exactly as before.
#include <span>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace gg {

class AudioSource;
class Object;

class BoardExtras : public Behaviour<BoardExtras> {
public:
  static constexpr std::string_view Kind = "BoardExtras";
  // PlayRandom: one of the hundred sounds, on the extras' own source.
  // StopAll: every sound of the board that is playing stops.
  static std::span<const Handler<BoardExtras>> handlers();

  std::vector<Object*> sounds;          // the board's hundred sound objects
  AudioSource* randomSound = nullptr;   // plays the random picks

  void PlayRandom();
  void StopAll();
};

} // namespace gg
