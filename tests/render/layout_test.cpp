// The reference-space layout: scaling to the window, anchors, and which
// button a press lands on, under window shapes from 4:3 to 21:9.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect.h"
#include "tests/harness.h"

namespace gg {
namespace {

struct WindowCase {
  glm::ivec2 pixels;
  float scale;
  glm::vec2 screen;
};

const WindowCase kWindows[] = {
    {{1920, 1080}, 1.0f, {1920, 1080}},       // the reference itself
    {{1280, 720}, 2.0f / 3.0f, {1920, 1080}}, // 16:9, smaller
    {{3840, 2160}, 2.0f, {1920, 1080}},       // 16:9, dense
    {{1440, 1080}, 0.75f, {1920, 1440}},      // 4:3 deepens the screen
    {{1024, 768}, 1024.0f / 1920.0f, {1920, 1440}},
    {{2520, 1080}, 1.0f, {2520, 1080}},       // 21:9 widens it
    {{3440, 1440}, 1440.0f / 1080.0f, {2580, 1080}},
};

TEST(Layout, ScalesTheReferenceAreaToFitEveryWindowShape) {
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(testing::Message() << c.pixels.x << "x" << c.pixels.y);
    const Layout layout(c.pixels);
    EXPECT_NEAR(layout.scale(), c.scale, 1e-5f);
    EXPECT_NEAR(layout.screenSize().x, c.screen.x, 0.01f);
    EXPECT_NEAR(layout.screenSize().y, c.screen.y, 0.01f);
    // The whole reference area always fits: nothing designed for it is cut.
    EXPECT_GE(layout.screenSize().x, kReferenceSize.x - 0.01f);
    EXPECT_GE(layout.screenSize().y, kReferenceSize.y - 0.01f);
    const glm::vec2 corner = layout.toReference(glm::vec2(c.pixels));
    EXPECT_NEAR(corner.x, c.screen.x, 0.01f);
    EXPECT_NEAR(corner.y, c.screen.y, 0.01f);
    const glm::vec2 back = layout.toWindow(layout.toReference({123.0f, 456.0f}));
    EXPECT_NEAR(back.x, 123.0f, 1e-3f);
    EXPECT_NEAR(back.y, 456.0f, 1e-3f);
  }
}

TEST(Layout, AnchorsHoldControlsToTheirCornerOrCentre) {
  struct AnchorCase {
    glm::vec2 anchor;
    glm::vec2 offset;
    glm::vec2 expectedCentre; // as a fraction of the screen, plus the offset
  };
  const AnchorCase anchors[] = {
      {{0, 0}, {150, 100}, {0, 0}},
      {{1, 0}, {-150, 100}, {1, 0}},
      {{0, 1}, {150, -100}, {0, 1}},
      {{1, 1}, {-150, -100}, {1, 1}},
      {{0.5f, 0.5f}, {0, -300}, {0.5f, 0.5f}},
  };
  for (const WindowCase& w : kWindows) {
    const Layout layout(w.pixels);
    for (const AnchorCase& a : anchors) {
      SCOPED_TRACE(testing::Message() << w.pixels.x << "x" << w.pixels.y << " anchor " << a.anchor.x << "," << a.anchor.y);
      const ScreenRect rect = Layout::place({.anchor = a.anchor, .offset = a.offset, .size = {300, 200}}, layout.screen());
      const glm::vec2 centre = layout.screenSize() * a.expectedCentre + a.offset;
      EXPECT_NEAR(rect.centre().x, centre.x, 0.01f);
      EXPECT_NEAR(rect.centre().y, centre.y, 0.01f);
      EXPECT_FLOAT_EQ(rect.size.x, 300.0f);
      // A corner control stays fully on screen.
      EXPECT_GE(rect.min.x, -0.01f);
      EXPECT_GE(rect.min.y, -0.01f);
      EXPECT_LE(rect.max().x, layout.screenSize().x + 0.01f);
      EXPECT_LE(rect.max().y, layout.screenSize().y + 0.01f);
    }
  }
}

// A scene of buttons in the places a menu puts them.
struct ButtonScene {
  test::Harness harness{test::Harness::single([](Scene& scene) {
    auto add = [&](const char* name, Object* parent, UiRectSettings rect, bool interactable = true) -> Object& {
      Object& object = scene.create(name, parent);
      object.add<UiRect>(rect);
      object.add<Button>(interactable);
      return object;
    };
    Object& middle = add("middle", nullptr, {.size = {640, 130}});
    add("corner", nullptr, {.anchor = {1, 0}, .offset = {-160, 80}, .size = {300, 130}});
    add("bottomLeft", nullptr, {.anchor = {0, 1}, .offset = {160, -80}, .size = {300, 130}});
    // A child placed from its parent's top left corner.
    add("badge", &middle, {.anchor = {0, 0}, .offset = {40, 30}, .size = {60, 40}});
    // Drawn over the middle one's right end, and greyed out.
    add("cover", nullptr, {.offset = {300, 0}, .size = {100, 100}}, false);
    Object& hidden = add("hidden", nullptr, {.offset = {0, 400}, .size = {400, 100}});
    hidden.setActive(false);
  })};
  ButtonScene() { harness.launch(); }
  Button* button(const char* name) { return harness.object(name).get<Button>(); }
};

TEST(Layout, APressLandsOnTheButtonUnderItInEveryWindowShape) {
  ButtonScene s;
  for (const WindowCase& w : kWindows) {
    const Layout layout(w.pixels);
    const glm::vec2 px(w.pixels);
    struct Press {
      glm::vec2 windowPixel;
      const char* expected; // nullptr: nothing
    };
    const Press presses[] = {
        {px * 0.5f, "middle"},
        {{px.x - 5.0f, 5.0f * layout.scale()}, nullptr},              // above the corner button
        {{px.x - 160.0f * layout.scale(), 80.0f * layout.scale()}, "corner"},
        {{160.0f * layout.scale(), px.y - 80.0f * layout.scale()}, "bottomLeft"},
        {px * 0.5f + glm::vec2(-320 + 40, -65 + 30) * layout.scale(), "badge"},
        {px * 0.5f + glm::vec2(300, 0) * layout.scale(), "cover"},    // the greyed key on top catches it
        {px * 0.5f + glm::vec2(0, 400) * layout.scale(), nullptr},    // an inactive button catches nothing
        {{1.0f, 1.0f}, nullptr},
    };
    for (const Press& p : presses) {
      SCOPED_TRACE(testing::Message() << w.pixels.x << "x" << w.pixels.y << " at " << p.windowPixel.x << ","
                                      << p.windowPixel.y);
      Button* hit = layout.buttonAt(s.harness.scene(), layout.toReference(p.windowPixel));
      EXPECT_EQ(hit, p.expected ? s.button(p.expected) : nullptr);
    }
  }
}

TEST(Layout, EdgesOfARectCountAsInside) {
  const ScreenRect rect{{10, 20}, {100, 50}};
  EXPECT_TRUE(rect.contains({10, 20}));
  EXPECT_TRUE(rect.contains({110, 70}));
  EXPECT_FALSE(rect.contains({110.01f, 70}));
  EXPECT_FALSE(rect.contains({9.99f, 40}));
}

} // namespace
} // namespace gg
