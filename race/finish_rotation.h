#pragma once
// The finish view's turntable: when it first comes on it switches the play
// camera off, then turns its object one degree about the vertical every
// frame. The turn is per frame on purpose, so slow motion does not slow it.
#include <string_view>

#include "platform/component.h"

namespace gg {

class Object;

class FinishRotation : public Behaviour<FinishRotation> {
public:
  static constexpr std::string_view Kind = "FinishRotation";

  static constexpr float kDegreesPerFrame = 1.0f;

  Object* playCam = nullptr; // the camera used during the race

protected:
  void start() override;
  void update() override;
};

} // namespace gg
