#pragma once
// The tap rule of on-screen buttons: a button is pressed when the primary
// pointer goes down on it and comes up on it again. Sliding off before
// letting go cancels the tap, as on a phone. A button that makes a sound
// is pressed as the pointer goes down instead (Button::pressOnDown). Pure
// logic, no window needed.
#include <cstdint>

#include <glm/vec2.hpp>

namespace gg {

class Button;
class Layout;
class Scene;

class PressTracker {
public:
  // The primary pointer went down at `reference`, `atMs` milliseconds into
  // the run: remembers the button under it, and the scene it is in, and
  // presses it at once when it presses on down.
  void down(const Scene& scene, const Layout& layout, glm::vec2 reference, uint32_t atMs = 0);
  // The primary pointer came up at `reference`: presses the remembered button
  // when it is still the one under the pointer in the scene it went down in
  // (after a scene swap nothing is pressed), with a long press when it was
  // held long enough and takes one (a button pressed on down takes only the
  // long press here). Returns the button that took the press (it may have
  // ignored it, being greyed out), or nullptr.
  Button* up(const Scene& scene, const Layout& layout, glm::vec2 reference, uint32_t atMs = 0);
  // Forgets a held button and a tap's flash (the finger was cancelled, the
  // window lost focus, the scene is being replaced).
  void cancel() {
    held_ = nullptr;
    flashFrames_ = 0;
  }

  // The button held down now. Compare it, never follow it: the scene that
  // held it may have been replaced since.
  const Button* held() const { return held_; }
  // The button of `scene` to draw pressed in: the one held, or else the one
  // a tap landed on in the last few frames drawn, so even a tap whose down
  // and up come in one frame is seen; nullptr when they were in another
  // scene. Compare it, never follow it.
  const Button* shown(const Scene& scene) const;
  // A frame was drawn: a tap's flash lasts kFlashFrames of them.
  void frameDrawn() {
    if (flashFrames_ > 0) --flashFrames_;
  }
  static constexpr int kFlashFrames = 6;

private:
  Button* held_ = nullptr;
  uint32_t heldSinceMs_ = 0;
  uint64_t scene_ = 0; // the generation of the scene of the held button and the flash
  const Button* flash_ = nullptr;
  int flashFrames_ = 0;
};

// The names of the objects whose button is a scene's back control, pressed
// by Escape and by the phone's back key.
inline constexpr const char* kBackControlNames[] = {"goBack", "exitMenu", "back"};

// The scene's back control: the button on the last built object, active in
// the scene, named in kBackControlNames. nullptr when the scene shows none.
Button* backControl(const Scene& scene);

} // namespace gg
