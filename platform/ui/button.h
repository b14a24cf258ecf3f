#pragma once
// An on-screen button. A press does nothing unless the button's object is
// active in the scene and the button is interactable.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace gg {

class Button final : public Component {
public:
  explicit Button(bool interactable = true) : interactable_(interactable) {}
  std::string_view kind() const override { return "Button"; }

  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }

  // Binds the press to a public handler of `target`, by its name in the
  // target's handler table.
  void onPress(Component& target, std::string_view handler);
  // Binds the press to any action (a component's private handler).
  void onPress(std::function<void()> action) { actions_.push_back(std::move(action)); }

  // A tap: runs every bound action in binding order; false when ignored.
  bool press();
  // Binds a long press (the pointer held on the button kLongPressMs or more
  // before letting go). A button with none takes a long press as a tap.
  void onLongPress(std::function<void()> action) { longActions_.push_back(std::move(action)); }
  bool hasLongPress() const { return !longActions_.empty(); }
  // A long press: runs the long-press actions; false when ignored or none.
  bool longPress();
  static constexpr uint32_t kLongPressMs = 500;
  // Whether press() would do anything now.
  bool pressable() const { return live() && interactable_; }
  // A control that makes a sound is pressed as the finger goes down, so
  // the sound comes with the touch; sliding off then takes nothing back. A
  // long press it takes still comes on letting go, after the tap's sound.
  // Other controls wait for the finger to lift, so sliding off cancels them.
  void pressOnDown() { pressOnDown_ = true; }
  bool pressesOnDown() const { return pressOnDown_; }

private:
  std::vector<std::function<void()>> actions_;
  std::vector<std::function<void()>> longActions_;
  bool interactable_;
  bool pressOnDown_ = false;
};

} // namespace gg
