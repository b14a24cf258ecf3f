#pragma once
// Writes "hit" and the name of its own object to the game log whenever a
// press lands on any collider the drawing camera sees there.
#include <string_view>

#include "platform/component.h"

namespace gg {

class Destructables : public Behaviour<Destructables> {
public:
  static constexpr std::string_view Kind = "Destructables";

protected:
  // Every frame: a press this frame casts its ray.
  void update() override;
};

} // namespace gg
