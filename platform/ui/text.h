#pragma once
// A text label.
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/component.h"

namespace gg {

struct TextSettings {
  std::string text;
  float size = 48.0f; // reference pixels
  glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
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
  unsigned revision() const { return revision_; }

private:
  TextSettings settings_;
  unsigned revision_ = 0;
};

} // namespace gg
