#pragma once
// What the game keeps from one scene to the next in a run. The engine holds
// it for the components and knows nothing of what is in it: the game derives
// its own, and whoever runs the engine owns it.
namespace gg {

class GameState {
public:
  virtual ~GameState() = default;
};

} // namespace gg
