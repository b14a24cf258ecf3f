#include "platform/sdl/press_tracker.h"

#include <string_view>

#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"

namespace gg {

void PressTracker::down(const Scene& scene, const Layout& layout, glm::vec2 reference, uint32_t atMs) {
  held_ = layout.buttonAt(scene, reference);
  heldSinceMs_ = atMs;
  scene_ = scene.generation();
  if (held_ && held_->pressesOnDown()) held_->press();
}

Button* PressTracker::up(const Scene& scene, const Layout& layout, glm::vec2 reference, uint32_t atMs) {
  Button* held = held_;
  held_ = nullptr;
  // A button of a scene that has gone may share its address with one of
  // this scene: the press began in no scene the player sees now.
  if (!held || scene_ != scene.generation()) return nullptr;
  // Looking the button up again in the current scene applies the
  // release-inside rule.
  Button* under = layout.buttonAt(scene, reference);
  if (under != held) return nullptr;
  flash_ = under;
  flashFrames_ = kFlashFrames;
  if (under->hasLongPress() && atMs - heldSinceMs_ >= Button::kLongPressMs) under->longPress();
  else if (!under->pressesOnDown()) under->press();
  return under;
}

const Button* PressTracker::shown(const Scene& scene) const {
  if (scene_ != scene.generation()) return nullptr;
  return held_ ? held_ : flashFrames_ > 0 ? flash_ : nullptr;
}

Button* backControl(const Scene& scene) {
  const auto& objects = scene.objects();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    const Object& object = **it;
    if (!object.activeInScene()) continue;
    for (std::string_view name : kBackControlNames) {
      if (object.name() != name) continue;
      // A matching name without a live button doesn't end the search; objects built earlier are
      // still tried.
      if (Button* button = object.get<Button>(); button && button->live()) return button;
    }
  }
  return nullptr;
}

} // namespace gg
