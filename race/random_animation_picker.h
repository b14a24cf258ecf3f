#pragma once
// Gives an animated figure of the scenery its own pace and one of its two
// idles, so a crowd never sways in step.
#include <string_view>

#include "platform/component.h"

namespace gg {

class Animator;

class RandomAnimationPicker : public Behaviour<RandomAnimationPicker> {
public:
  static constexpr std::string_view Kind = "RandomAnimationPicker";

protected:
  // Draws from the shared generator: a playback speed from 0.5 to 1.5 and an
  // idle, 1 or 2, given to the animator on the same object.
  void start() override;

private:
  Animator* anim = nullptr;
  int AnimChoose = 0;
  float speed = 0.0f;
};

} // namespace gg
