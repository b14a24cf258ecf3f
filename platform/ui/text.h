#pragma once
// A text label: letters in a fill colour inside an outline of another, so
// they read on any key or page colour. The text is set to fit its box (see
// text_fit.h).
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/component.h"
#include "platform/render/palette.h"

namespace gg {

struct TextSettings {
  std::string text{};
  float size = 48.0f; // reference pixels
  glm::vec4 colour = palette::white;
  glm::vec4 outline = palette::ink;
  // The smallest size it shrinks to when it must, to fit its box: below
  // this a phone player can no longer read it.
  float minSize = 30.0f; // reference pixels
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
