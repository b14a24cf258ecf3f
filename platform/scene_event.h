#pragma once
// An event of the scene that the designer binds public handlers to by name,
// as a button's press is bound: the game code that fires it never knows who
// answers.
#include <functional>
#include <string_view>
#include <vector>

namespace gg {

class Component;

// The call of `target`'s public handler `name`; a name missing from the
// target's handler table is a mistake.
std::function<void()> handlerCall(Component& target, std::string_view name);

class SceneEvent {
public:
  // Binds the event to the public handler `name` of `target`.
  void bind(Component& target, std::string_view name) { actions_.push_back(handlerCall(target, name)); }
  // Runs every bound handler, in binding order.
  void fire() const;

private:
  std::vector<std::function<void()>> actions_;
};

} // namespace gg
