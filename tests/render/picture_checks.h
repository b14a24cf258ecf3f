#pragma once
// Checks on a drawn picture (RGBA rows): how much of a colour it shows, and
// whether it is more than a blank backdrop.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/light.h"

namespace gg::test {

// How many pixels lie within `tolerance` (of 255, per channel) of `colour`.
inline int pixelsNear(const std::vector<uint8_t>& rgba, glm::vec4 colour, int tolerance = 12) {
  int count = 0;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    bool near = true;
    for (int c = 0; c < 3; ++c) near = near && std::abs(rgba[i + c] - int(colour[c] * 255.0f + 0.5f)) <= tolerance;
    count += near;
  }
  return count;
}

// How many distinct colours (to 4 bits a channel) the picture has.
inline int distinctColours(const std::vector<uint8_t>& rgba) {
  std::vector<bool> seen(4096);
  int count = 0;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const int key = (rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | rgba[i + 2] >> 4;
    if (!seen[size_t(key)]) ++count;
    seen[size_t(key)] = true;
  }
  return count;
}

// How many pixels two pictures of one size draw in different colours.
inline int differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int count = 0;
  for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 4)
    count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
  return count;
}

// A shape of `colour` as the cel shading draws its brightest band under the
// default sun.
inline glm::vec4 litColour(glm::vec4 colour) {
  const LightSettings light;
  const glm::vec3 lit = glm::vec3(colour) * (light.ambient + light.colour * 0.6f);
  return {glm::min(lit, glm::vec3(1.0f)), 1.0f};
}

} // namespace gg::test
