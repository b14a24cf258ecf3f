#pragma once
namespace gg {
class Scene;
// Builds the Prank Timer scene.
void buildPrankTimer(Scene& scene);
} // namespace gg
