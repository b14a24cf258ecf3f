#include "platform/ui/button.h"

#include "platform/scene_event.h"

namespace gg {

void Button::onPress(Component& target, std::string_view handler) { actions_.push_back(handlerCall(target, handler)); }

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
