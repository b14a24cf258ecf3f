#include "race/destructables.h"

#include <string>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render/camera.h"

namespace gg {

void Destructables::update() {
  const Input& pointer = input();
  if (!pointer.pointerPressed()) return;
  const Camera* camera = drawingCamera(scene());
  Physics* physics = physicsOf(*this);
  if (!camera || !physics) return;
  // Which collider it was does not matter; that one was hit does.
  if (physics->raycast(camera->screenRay(pointer.pointerPosition(), pointer.screenSize())))
    log().line("hit" + object().name());
}

} // namespace gg
