#pragma once
// The physics world the engine steps at the fixed rate.
namespace gg {

class Scene;

class Physics {
public:
  virtual ~Physics() = default;
  // One fixed step of `seconds` for the bodies of `scene`.
  virtual void step(Scene& scene, double seconds) = 0;
  // The scene is going: drop everything that belonged to it.
  virtual void clear() = 0;
};

} // namespace gg
