#pragma once
// A picture made of flat shapes (starbursts, discs, rounded boxes), drawn in
// its object's UiRect: no image files, so the game stays one binary.
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/component.h"
#include "platform/render/palette.h"

namespace gg {

enum class ImageShape { Starburst, Disc, RoundedBox };

struct ImagePart {
  ImageShape shape = ImageShape::Disc;
  glm::vec2 offset{0.0f}; // centre, in fractions of the rect from its centre
  glm::vec2 size{1.0f};   // in fractions of the rect
  float rotation = 0.0f;  // degrees, clockwise on screen
  glm::vec4 fill = palette::yellow;
  glm::vec4 outline = palette::ink;
  float outlineWidth = 8.0f; // reference pixels
  int points = 14;           // starburst spikes
  float innerRatio = 0.72f;  // starburst: radius between spikes / radius at a tip
  float cornerRadius = 24.0f; // rounded box, reference pixels
};

struct ImageSettings {
  std::vector<ImagePart> parts; // drawn first to last
};

class Image final : public Component {
public:
  explicit Image(ImageSettings given = {}) : settings(std::move(given)) {}
  std::string_view kind() const override { return "Image"; }
  ImageSettings settings;
};

// A comic "KAPOW" burst: a jagged outer burst with a calmer one inside.
ImageSettings kapowBurst(glm::vec4 outer = palette::red, glm::vec4 inner = palette::yellow);

} // namespace gg
