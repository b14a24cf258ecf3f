#include "platform/ui/button.h"

#include <string>

namespace gg {

void Button::onPress(Component& target, std::string_view handler) {
  assert(target.hasHandler(handler) && "Button::onPress(): the target's handler table has no handler of that name");
  actions_.push_back([&target, name = std::string(handler)] { target.invoke(name); });
}

namespace {

bool runAll(const std::vector<std::function<void()>>& bound) {
  // A handler may bind more actions; run a copy of the ones bound when the
  // tap came.
  const auto actions = bound;
  for (const auto& action : actions) action();
  return true;
}

} // namespace

bool Button::press() { return pressable() && runAll(actions_); }

bool Button::longPress() { return pressable() && hasLongPress() && runAll(longActions_); }

} // namespace gg
