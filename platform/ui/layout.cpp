/*
 * Turns anchored rect settings into rectangles in reference pixels and finds the button under a
 * point. The constructor fixes one scale for the window; rectOf() then recurses through anchors or
 * ancestors until it reaches the screen, and buttonAt() tests candidates against the result.
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <cassert>

#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/rect.h"

namespace gg {

Layout::Layout(glm::ivec2 windowPixels) {
  assert(windowPixels.x > 0 && windowPixels.y > 0 && "Layout needs a window of at least 1 x 1 pixels");
  const glm::vec2 window(windowPixels);
  // The smaller ratio lets both sides fit: 1024 x 768 gives min(0.533, 0.711), so the screen
  // becomes 1920 x 1440.
  scale_ = std::min(window.x / kReferenceSize.x, window.y / kReferenceSize.y);
  screen_ = window / scale_;
}

ScreenRect Layout::place(const UiRectSettings& settings, const ScreenRect& parent) {
  const glm::vec2 centre = parent.min + parent.size * settings.anchor + settings.offset;
  return {centre - settings.size * 0.5f, settings.size};
}

ScreenRect Layout::rectOf(const Object& object) const {
  const UiRect* rect = object.get<UiRect>();
  assert(rect && "Layout::rectOf(): the object has no UiRect; add one to place it on screen");
  if (rect->settings.wholeScreen) return screen();
  // Each anchor is resolved by recursion, so a chain of anchors must end and never lead back to
  // this object.
  if (rect->settings.anchorTo) return place(rect->settings, rectOf(*rect->settings.anchorTo));
  for (const Object* up = object.parent(); up; up = up->parent())
    if (up->get<UiRect>()) return place(rect->settings, rectOf(*up));
  return place(rect->settings, screen());
}

Button* Layout::buttonAt(const Scene& scene, glm::vec2 reference) const {
  const auto& objects = scene.objects();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    const Object& object = **it;
    if (!object.activeInScene() || !object.get<UiRect>()) continue;
    Button* button = object.get<Button>();
    if (!button || !button->live()) continue;
    if (rectOf(object).contains(reference)) return button;
  }
  return nullptr;
}

} // namespace gg
