#pragma once
// Pointer input as the game reads it: the primary pointer (first finger or
// the mouse) in 1920 x 1080 reference pixels.
#include <glm/vec2.hpp>

#include "platform/ui/layout.h"

namespace gg {

class Input {
public:
  // The primary button went down during this frame.
  bool pointerPressed() const { return pressed_; }
  // Where the primary pointer is, in reference pixels from the top left.
  glm::vec2 pointerPosition() const { return position_; }
  // The whole screen the pointer moves on, in reference pixels: wider or
  // deeper than 1920 x 1080 on a window of another shape, so a ray through
  // the pointer needs it.
  glm::vec2 screenSize() const { return screen_; }

  // A press that the next frame reports (from a window or the script driver),
  // on a screen `screen` reference pixels large.
  void queuePress(glm::vec2 position, glm::vec2 screen = kReferenceSize) {
    queued_ = true;
    position_ = position;
    screen_ = screen;
  }
  void moveTo(glm::vec2 position) { position_ = position; }

  // Frame boundaries, called by the engine.
  void beginFrame() {
    pressed_ = queued_;
    queued_ = false;
  }

private:
  bool pressed_ = false;
  bool queued_ = false;
  glm::vec2 position_{0.0f};
  glm::vec2 screen_ = kReferenceSize;
};

} // namespace gg
