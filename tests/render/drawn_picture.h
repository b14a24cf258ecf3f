#pragma once
// A scene drawn off screen with nothing over it, stored under a name and
// read back as a picture to check.
#include <string>

#include "platform/sdl/window.h"
#include "tests/harness.h"
#include "tests/render/png_reader.h"

namespace gg::test {

inline Picture drawPicture(Window& window, Harness& h, const std::string& name) {
  window.draw(h.scene(), static_cast<const AdvertCard*>(nullptr));
  const auto png = picturePath(name + ".png");
  EXPECT_TRUE(window.saveScreenshot(png));
  return readStoredPng(png);
}

} // namespace gg::test
