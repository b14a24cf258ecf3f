#include "platform/ui/button.h"

#include <string>

namespace gg {

void Button::onPress(Component& target, std::string_view handler) {
  assert(target.hasHandler(handler) && "Button::onPress(): the target's handler table has no handler of that name");
  actions_.push_back([&target, name = std::string(handler)] { target.invoke(name); });
}

bool Button::press() {
  if (!pressable()) return false;
  // A handler may bind more actions; run a copy of the ones bound when the
  // tap came.
  const auto actions = actions_;
  for (const auto& action : actions) action();
  return true;
}

} // namespace gg
