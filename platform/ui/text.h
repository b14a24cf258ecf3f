#pragma once
// A text label: letters in a fill colour inside an outline of another, so
// they read on any key or page colour. The text is set to fit its box (see
// text_fit.h).
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/component.h"
#include "platform/render/palette.h"

namespace gg {

// The smallest letters any label is set in, in reference pixels from
// ascender to descender: 40, which on a 6-inch 2400 x 1080 phone (the
// reference area drawn at 1:1, about 17.3 pixels a millimetre) is 2.3 mm,
// capitals about 1.6 mm. That is a little above a phone's usual body text
// (about 2.2 mm), since the game is read at a glance, at arm's length and
// often mid-race; and phones of other sizes draw the reference area at much
// the same millimetres.
inline constexpr float kLabelFloor = 40.0f;

struct TextSettings {
  std::string text{};
  float size = 48.0f; // reference pixels
  glm::vec4 colour = palette::white;
  glm::vec4 outline = palette::ink;
  // The smallest size it shrinks to when it must, to fit its box: never
  // below the floor a phone player reads without effort.
  float minSize = kLabelFloor; // reference pixels
  // The most lines it wraps onto before it shrinks.
  int maxLines = 2;
  // On a key or a panel: how far the letters keep from its inked edge, in
  // reference pixels each side.
  glm::vec2 margin{28.0f, 14.0f};
  // Set at one size with the other labels beside it (under the same parent)
  // that share theirs: the largest at which all of them fit, so a row of
  // keys reads as one and a long name does not shrink alone.
  bool sharesSize = false;
};

class Text final : public Component {
public:
  explicit Text(TextSettings settings = {}) : settings_(std::move(settings)) {}
  std::string_view kind() const override { return "Text"; }

  const std::string& text() const { return settings_.text; }
  // Bumps the revision only when the text really changes, so a renderer
  // redraws a label only then.
  void setText(std::string text) {
    if (text == settings_.text) return;
    settings_.text = std::move(text);
    ++revision_;
  }
  const TextSettings& settings() const { return settings_; }
  // The size it is set at before fitting (the player asked for larger text).
  void setSize(float size) {
    if (size == settings_.size) return;
    settings_.size = size;
    ++revision_;
  }
  unsigned revision() const { return revision_; }

private:
  TextSettings settings_;
  unsigned revision_ = 0;
};

} // namespace gg
