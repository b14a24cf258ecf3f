#pragma once
namespace gg {
class Scene;
// Builds the Soundboard scene.
void buildSoundboard(Scene& scene);
} // namespace gg
