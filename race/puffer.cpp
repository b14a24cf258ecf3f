/*
 * Start launches an endless coroutine that replays the burst between waits.
 */
#include "race/puffer.h"

#include <cassert>

#include "platform/object.h"
#include "platform/render/particle_burst.h"

namespace gg {

void Puffer::start() {
  assert(object().get<ParticleBurst>() && "Puffer must sit on an object with a ParticleBurst");
  startSequence(Puff());
}

Task<> Puffer::Puff() {
  co_await wait(settings.first);
  for (;;) {
    object().get<ParticleBurst>()->play();
    // Read anew each round, so a changed beat takes hold here.
    co_await wait(settings.every);
  }
}

} // namespace gg
