#pragma once
// The look of a soundboard button whose sound has played: it greys out, and
// stays grey until its page is reset and the sound can play again. It only
// reads the sound object, so the board's logic never knows about looks.
#include <string_view>

#include "platform/component.h"
#include "platform/render/palette.h"

namespace gg {

class ButtonLook;
class Object;

struct SpentLookSettings {
  // The button's sound object: spent while it is active.
  Object* sound = nullptr;
  glm::vec4 fresh = palette::orange;
  glm::vec4 spent = palette::grey;
};

class SpentLook final : public Component {
public:
  explicit SpentLook(SpentLookSettings settings) : settings_(settings) {}
  std::string_view kind() const override { return "SpentLook"; }

  // Whether the sound has played and not been reset since.
  bool spent() const;

protected:
  // Shown again after a page turn: up to date in that very frame.
  void onEnable() override { refresh(); }
  void update() override { refresh(); }

private:
  void refresh();
  SpentLookSettings settings_;
};

} // namespace gg
