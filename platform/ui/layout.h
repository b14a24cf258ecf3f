#pragma once
// Screen layout: the 1920 x 1080 reference space scaled to the window.
//
// The window shows the whole reference area at the largest scale that fits,
// and the rest of the window widens (21:9) or deepens (4:3) the screen, so
// nothing designed for 16:9 is ever cut off. Reference coordinates run from
// the window's top left; anchors of root controls are fractions of the whole
// screen, so controls anchored to a corner stay in that corner.
#include <glm/vec2.hpp>

namespace gg {

class Button;
class Object;
class Scene;
struct UiRectSettings;

inline constexpr glm::vec2 kReferenceSize{1920.0f, 1080.0f};

// An axis-aligned rectangle in reference pixels, y down.
struct ScreenRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 centre() const { return min + size * 0.5f; }
  glm::vec2 max() const { return min + size; }
  // Edges count as inside, so a press exactly on a border is not lost.
  bool contains(glm::vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
  }
};

class Layout {
public:
  // `windowPixels`: the drawable size; a zero or negative side is a mistake.
  explicit Layout(glm::ivec2 windowPixels);

  // Window pixels per reference pixel.
  float scale() const { return scale_; }
  // The whole window in reference pixels: one side matches the reference
  // size, the other is at least as long.
  glm::vec2 screenSize() const { return screen_; }
  ScreenRect screen() const { return {{0.0f, 0.0f}, screen_}; }

  glm::vec2 toReference(glm::vec2 windowPixel) const { return windowPixel / scale_; }
  glm::vec2 toWindow(glm::vec2 reference) const { return reference * scale_; }

  // Where a rect with `settings` sits inside `parent`.
  static ScreenRect place(const UiRectSettings& settings, const ScreenRect& parent);
  // Where `object`'s UiRect sits: the whole screen for a cover; else inside
  // the rect it is anchored to, else
  // inside the rect of its nearest ancestor that has one, else inside the
  // screen. An object without a UiRect
  // is a mistake.
  ScreenRect rectOf(const Object& object) const;

  // The button a press at `reference` lands on: of the buttons active in the
  // scene whose rect holds the point, the one on the last object built (it is
  // drawn on top).
  // A non-interactable button still catches the press, so a greyed-out key
  // never lets a tap through to whatever is behind it. nullptr: none.
  Button* buttonAt(const Scene& scene, glm::vec2 reference) const;

private:
  float scale_;
  glm::vec2 screen_;
};

} // namespace gg
