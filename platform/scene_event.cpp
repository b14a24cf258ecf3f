#include "platform/scene_event.h"

#include <cassert>
#include <string>

#include "platform/component.h"

namespace gg {

std::function<void()> handlerCall(Component& target, std::string_view name) {
  assert(target.hasHandler(name) && "A handler was bound by a name missing from the target's handler table");
  return [&target, handler = std::string(name)] { target.invoke(handler); };
}

void SceneEvent::fire() const {
  // A handler may bind more; run the ones bound when the event came.
  const auto actions = actions_;
  for (const auto& action : actions) action();
}

} // namespace gg
