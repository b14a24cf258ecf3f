#pragma once
// Moves its object straight towards a target at a steady speed in game time,
// stopping exactly there.
#include <string_view>

#include "platform/component.h"

namespace gg {

class Object;

class Zoomer : public Behaviour<Zoomer> {
public:
  static constexpr std::string_view Kind = "Zoomer";

  Object* target = nullptr; // where the object goes: its world position, as it is each frame
  float speed = 0.0f;       // world units per second of game time; 0 stays put

protected:
  void update() override;
};

} // namespace gg
