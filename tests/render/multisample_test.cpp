// Multisampling: chosen by whose renderer draws, and drawn into a picture of
// the renderer's own that must come out as the plain one does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/gl/renderer.h"
#include "platform/render/button_look.h"
#include "platform/render/palette.h"
#include "platform/render/panel.h"
#include "platform/sdl/window.h"
#include "platform/ui/button.h"
#include "platform/ui/rect.h"
#include "tests/harness.h"

namespace gg {
namespace {

TEST(Multisampling, SoftwareRenderersAreToldByTheirName) {
  struct Case {
    const char* name;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"Mali-G78", false},
      {"Adreno (TM) 640", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isSoftwareRenderer(c.name), c.software) << c.name;
}

// A panel and a key on the sky: edges in every direction, middles of flat colour.
void buildPanelAndKey(Scene& scene) {
  Object& panel = scene.create("panel");
  panel.add<UiRect>(UiRectSettings{.offset = {-300, 0}, .size = {700, 500}});
  panel.add<Panel>();
  Object& key = scene.create("key");
  key.add<UiRect>(UiRectSettings{.offset = {500, 100}, .size = {400, 200}});
  key.add<Button>();
  key.add<ButtonLook>();
}

std::vector<uint8_t> picture(int samples, int& drawnWith) {
  constexpr glm::ivec2 kSize{480, 270};
  auto window = Window::open({.size = kSize, .offscreen = true, .samples = samples});
  if (!window) return {};
  test::Harness harness(test::Harness::single(buildPanelAndKey));
  harness.launch();
  window->draw(harness.scene(), nullptr);
  drawnWith = window->renderer().samples();
  glm::ivec2 size{0};
  return window->renderer().readPixels(size);
}

TEST(Multisampling, AMultisampledPictureDiffersFromThePlainOneOnlyAtEdges) {
  int plainSamples = -1, smoothSamples = -1;
  const auto plain = picture(0, plainSamples);
  const auto smooth = picture(4, smoothSamples);
  ASSERT_FALSE(plain.empty()) << "the offscreen driver gave no GL context";
  ASSERT_EQ(plain.size(), smooth.size());
  EXPECT_EQ(plainSamples, 0);
  EXPECT_EQ(smoothSamples, 4) << "the offscreen driver makes multisampled pictures";
  int differing = 0;
  for (size_t i = 0; i < plain.size(); ++i)
    if (std::abs(int(plain[i]) - int(smooth[i])) > 48) ++differing;
  // Edges are a few per cent of the picture; a picture left black, flipped
  // or not resolved would differ almost everywhere.
  EXPECT_LT(differing, int(plain.size() / 50));
  // The panel's middle is its fill in both.
  const size_t middle = (size_t(135) * 480 + 105) * 4;
  EXPECT_EQ(smooth[middle], plain[middle]);
  EXPECT_NEAR(plain[middle], int(PanelSettings{}.fill.r * 255.0f), 1);
}

} // namespace
} // namespace gg
