#include "race/tap_target.h"

#include "platform/collider.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render/camera.h"
#include "race/race_layers.h"

namespace gg {

void TapTarget::update() {
  // What cannot be tapped now takes no taps either: its collider is off,
  // so a tap goes through it to whatever can be.
  const bool listening = !onlyWhile || onlyWhile->activeInScene();
  if (Collider* collider = object().get<Collider>(); collider && collider->enabled() != listening)
    collider->setEnabled(listening);
  const Input& pointer = input();
  if (!listening || !pointer.pointerPressed()) return;
  const Camera* camera = drawingCamera(scene());
  Physics* physics = physicsOf(*this);
  if (!camera || !physics) return;
  const auto hit = physics->raycast(camera->screenRay(pointer.pointerPosition(), pointer.screenSize()), kUnlimited,
                                    layerBit(race_layers::kScenery));
  if (hit && hit->object == &object()) onTap.fire();
}

} // namespace gg
