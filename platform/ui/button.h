#pragma once
// An on-screen button. A press does nothing unless the button's object is
// active in the scene and the button is interactable.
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
  // Whether press() would do anything now.
  bool pressable() const { return live() && interactable_; }

private:
  std::vector<std::function<void()>> actions_;
  bool interactable_;
};

} // namespace gg
