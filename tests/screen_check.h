#pragma once
// Checks of a scene's screen layout at a window size, computed from the
// layout (rects, the labels' lettering, the 3D camera), never from pixels:
// which labels spill out of their boxes or fall under the label floor, and
// which controls crowd each other or leave the screen. Any scene's tests can use them.
#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/font_book.h"
#include "platform/object.h"
#include "platform/render/button_look.h"
#include "platform/render/camera.h"
#include "platform/render/shape.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "platform/ui/overlay_layout.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "platform/ui/text_fit.h"

namespace gg::test {

inline std::string describe(glm::ivec2 window) {
  return std::to_string(window.x) + "x" + std::to_string(window.y);
}

// Whether two rects come closer than `gap` reference pixels (0: share more
// than an edge).
inline bool overlap(const ScreenRect& a, const ScreenRect& b, float gap = 0.0f) {
  return a.min.x < b.max().x + gap && b.min.x < a.max().x + gap && a.min.y < b.max().y + gap &&
         b.min.y < a.max().y + gap;
}

// How far a button keeps from anything else, so a thumb on one is not on
// the other; labels and pictures need only not overlap.
inline constexpr float kClearance = 24.0f;

inline bool inside(const ScreenRect& inner, const ScreenRect& outer) {
  constexpr float kSlack = 0.01f;
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
         inner.max().x <= outer.max().x + kSlack && inner.max().y <= outer.max().y + kSlack;
}

// The lettering the window uses, shared by every check of a test program.
inline FontBook& fonts() {
  static FontBook book;
  return book;
}

// How `text` is set in `box` (reference pixels) at `layout`'s scale, as the
// window sets it, from `sizes` (window pixels; unset: its own). Without the
// font nothing can be measured: nullopt.
inline std::optional<FittedText> fitted(const TextSettings& text, const ScreenRect& box, const Layout& layout,
                                        std::optional<LabelSizes> sizes = std::nullopt) {
  if (!fonts().available()) return std::nullopt;
  const float scale = layout.scale();
  const LabelSizes set = sizes.value_or(LabelSizes{std::max(4, int(std::lround(text.size * scale))),
                                                   std::max(4, int(std::lround(text.minSize * scale)))});
  return fitText(fonts(), text.text, set.pixelSize, set.minPixelSize,
                 glm::max(glm::ivec2(box.size * scale), glm::ivec2(1)), text.maxLines);
}

// How the label on `object` is set, as the window sets it (with the labels
// it shares its size with).
inline std::optional<FittedText> fittedLabel(const Object& object, const Layout& layout) {
  LabelSizer sizer(fonts());
  return fitted(object.get<Text>()->settings(), textBox(object, layout.rectOf(object)), layout,
                sizer.sizesOf(object, layout));
}

// Whether `text` set in `box` fits there, at the label floor or above.
// Without the font nothing counts as fitting.
inline bool textFits(const TextSettings& text, const ScreenRect& box, const Layout& layout) {
  const auto set = fitted(text, box, layout);
  return set && set->fits && set->pixelSize >= int(std::lround(kLabelFloor * layout.scale()));
}

// Where the letters of the label on `object` are drawn: their block,
// centred in the label's text box.
inline ScreenRect letteringOf(const Object& object, const Layout& layout) {
  const ScreenRect box = textBox(object, layout.rectOf(object));
  const auto set = fittedLabel(object, layout);
  const glm::vec2 extent = set ? glm::vec2(set->extent) / layout.scale() : box.size;
  return {box.centre() - extent * 0.5f, extent};
}

// Every label shown in `scene` that a player cannot read well: its text
// spills out of its box even at its smallest size, or it is set in letters
// under the label floor; as "name: text (why)".
inline std::vector<std::string> unreadableLabels(const Scene& scene, const Layout& layout) {
  std::vector<std::string> faults;
  for (const auto& owned : scene.objects()) {
    const Object& object = *owned;
    const Text* text = object.get<Text>();
    if (!object.activeInScene() || !object.get<UiRect>() || !text || !text->live() || text->text().empty()) continue;
    const auto set = fittedLabel(object, layout);
    const float size = set ? float(set->pixelSize) / layout.scale() : 0.0f;
    if (!set || !set->fits) faults.push_back(object.path() + ": " + text->text() + " (spills out of its box)");
    else if (set->pixelSize < int(std::lround(kLabelFloor * layout.scale())))
      faults.push_back(object.path() + ": " + text->text() + " (set at " + std::to_string(int(std::lround(size))) +
                       ", under the floor of " + std::to_string(int(kLabelFloor)) + ")");
  }
  return faults;
}

// A control of the screen under check: a name and where it sits.
struct Part {
  std::string name;
  ScreenRect rect;
  bool button = false;
  bool tapArea = false; // an unseen button over a picture, which words may name
};

// Whether `object` is a cover: a shade over the whole screen that takes
// every tap beneath it.
inline bool isCover(const Object& object) {
  const UiRect* rect = object.get<UiRect>();
  return rect && rect->settings.wholeScreen && object.get<Button>();
}

// The parts shown in `scene`: every live button, the objects named in
// `named` that are shown, and the muted-speaker badge, which may show over
// any scene. Under a cover only the cover's own parts (built after it) show.
inline std::vector<Part> shownParts(const Scene& scene, const Layout& layout, const std::vector<std::string>& named) {
  std::vector<Part> parts{{"mutedBadge", mutedBadge(layout), true}};
  const auto& objects = scene.objects();
  size_t from = 0;
  for (size_t i = 0; i < objects.size(); ++i)
    if (objects[i]->activeInScene() && isCover(*objects[i])) from = i + 1;
  for (size_t i = from; i < objects.size(); ++i) {
    const Object& object = *objects[i];
    if (!object.activeInScene() || !object.get<UiRect>()) continue;
    const Button* button = object.get<Button>();
    const bool isNamed = std::find(named.begin(), named.end(), object.name()) != named.end();
    const bool live = button && button->live();
    const ButtonLook* look = object.get<ButtonLook>();
    if (live || isNamed) parts.push_back({object.path(), layout.rectOf(object), live, live && look && !look->settings.visible});
  }
  return parts;
}

// Whether one part holds the other in the hierarchy (a key on its panel).
inline bool nested(const std::string& a, const std::string& b) {
  return a.rfind(b + "/", 0) == 0 || b.rfind(a + "/", 0) == 0;
}

// Every pair of shown parts closer than kClearance, and every part that
// leaves the screen, as lines a failure message can list.
inline std::vector<std::string> crowdedParts(const Scene& scene, const Layout& layout,
                                             const std::vector<std::string>& named = {}) {
  const std::vector<Part> parts = shownParts(scene, layout, named);
  std::vector<std::string> faults;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!inside(parts[i].rect, layout.screen())) faults.push_back(parts[i].name + " leaves the screen");
    for (size_t j = i + 1; j < parts.size(); ++j) {
      const float gap = parts[i].button || parts[j].button ? kClearance : 0.0f;
      // Words may lie on a picture's tap area: they name what it shows.
      const bool onPicture = (parts[i].tapArea && !parts[j].button) || (parts[j].tapArea && !parts[i].button);
      if (!onPicture && !nested(parts[i].name, parts[j].name) && overlap(parts[i].rect, parts[j].rect, gap))
        faults.push_back(parts[i].name + " crowds " + parts[j].name);
    }
  }
  return faults;
}

// The crowding of crowdedParts() among the parts under `holder` alone: an
// overlay's own parts, over a screen it shades off.
inline std::vector<std::string> crowdedWithin(const Scene& scene, const Layout& layout, const std::string& holder,
                                              const std::vector<std::string>& named = {}) {
  std::vector<std::string> within;
  for (const std::string& line : crowdedParts(scene, layout, named))
    if (line.rfind(holder + "/", 0) == 0 && line.find("crowds " + holder + "/") != std::string::npos)
      within.push_back(line);
  return within;
}

// Points on the outside of `object`'s 3D shapes, where the drawing camera
// puts them on screen (reference pixels): enough of each shape's rim and
// surface to tell whether it passes behind a control.
inline std::vector<glm::vec2> shapeOnScreen(const Scene& scene, const Object& object, const Layout& layout) {
  std::vector<glm::vec2> points;
  const Camera* camera = drawingCamera(scene);
  if (!camera) return points;
  const glm::vec2 screen = layout.screenSize();
  const glm::mat4 clip = camera->projection(screen.x / screen.y) * camera->view();
  constexpr float kPi = 3.14159265f;
  for (const auto& component : object.components()) {
    const auto* shape = dynamic_cast<const Shape*>(component.get());
    if (!shape) continue;
    const ShapeSettings& s = shape->settings;
    const glm::mat4 model = object.localToWorld();
    std::vector<glm::vec3> local;
    for (int i = 0; i < 72; ++i) {
      const float a = 2.0f * kPi * float(i) / 72.0f;
      if (s.primitive == Primitive::Torus) {
        local.push_back(glm::vec3(std::cos(a), 0.0f, std::sin(a)) * 0.5f);
        continue;
      }
      for (int j = 1; j < 12; ++j) {
        const float b = kPi * float(j) / 12.0f;
        local.push_back(glm::vec3(std::cos(a) * std::sin(b), std::cos(b), std::sin(a) * std::sin(b)) * 0.5f);
      }
    }
    for (const glm::vec3& p : local) {
      const glm::vec4 c = clip * model * glm::vec4(s.offset + p * s.size, 1.0f);
      if (c.w <= 0.0f) continue;
      const glm::vec2 ndc = glm::vec2(c) / c.w;
      points.push_back({(ndc.x + 1.0f) * 0.5f * screen.x, (1.0f - ndc.y) * 0.5f * screen.y});
    }
  }
  return points;
}

// shapeOnScreen() of `object` and everything shown under it: a whole figure.
inline std::vector<glm::vec2> figureOnScreen(const Scene& scene, const Object& object, const Layout& layout) {
  std::vector<glm::vec2> points;
  if (!object.activeInScene()) return points;
  points = shapeOnScreen(scene, object, layout);
  for (const Object* child : object.children()) {
    const auto more = figureOnScreen(scene, *child, layout);
    points.insert(points.end(), more.begin(), more.end());
  }
  return points;
}

// Every shown part that a point of `points` falls in.
inline std::vector<std::string> partsCovering(const std::vector<Part>& parts, const std::vector<glm::vec2>& points) {
  std::vector<std::string> hit;
  for (const Part& part : parts)
    for (const glm::vec2& p : points)
      if (part.rect.contains(p)) {
        hit.push_back(part.name);
        break;
      }
  return hit;
}

// Window shapes of phones and tablets held sideways: 16:9, 18:9, 19.5:9,
// 20:9 and 4:3.
inline const glm::ivec2 kLandscapeWindows[] = {{1280, 720}, {2160, 1080}, {2340, 1080}, {2400, 1080}, {1024, 768}};

inline std::string joined(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (const auto& line : lines) out << "\n  " << line;
  return out.str();
}

} // namespace gg::test
