/*
 * Fires the object's ParticleBurst on every enable; without one, nothing happens.
 */
#include "race/burst_on_show.h"

#include "platform/object.h"
#include "platform/render/particle_burst.h"

namespace gg {

void BurstOnShow::onEnable() {
  if (auto* burst = object().get<ParticleBurst>()) burst->play();
}

} // namespace gg
