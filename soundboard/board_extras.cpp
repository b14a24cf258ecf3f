#include "soundboard/board_extras.h"

#include <cassert>

#include "platform/audio_source.h"
#include "platform/object.h"
#include "platform/random.h"

namespace gg {

std::span<const Handler<BoardExtras>> BoardExtras::handlers() {
  static constexpr Handler<BoardExtras> table[] = {
      {"PlayRandom", &BoardExtras::PlayRandom},
      {"StopAll", &BoardExtras::StopAll},
  };
  return table;
}

void BoardExtras::PlayRandom() {
  assert(randomSound && !sounds.empty() && "BoardExtras: the scene did not wire the random key's sounds");
  const Object* pick = sounds[std::size_t(random().range(0, int(sounds.size())))];
  randomSound->setClip(pick->get<AudioSource>()->clip());
  randomSound->play();
}

void BoardExtras::StopAll() {
  // Stopping leaves each key's sound object as it is: a spent key stays
  // spent until its page is reset.
  for (Object* sound : sounds)
    if (AudioSource* source = sound->get<AudioSource>()) source->stop();
  if (randomSound) randomSound->stop();
}

} // namespace gg
