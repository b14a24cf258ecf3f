#pragma once
namespace gg {
class Scene;
// Builds the Credits scene.
void buildCredits(Scene& scene);
} // namespace gg
