#pragma once
namespace gg {
class Scene;
// Scene 0: the logo, the five menu entries, and their reveal.
void buildMainMenu(Scene& scene);
} // namespace gg
