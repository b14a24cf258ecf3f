#pragma once
namespace gg {
class Scene;
// Builds the race scene: the planet, the runner and the race controls.
void buildRace(Scene& scene);
} // namespace gg
