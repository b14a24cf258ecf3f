#pragma once
namespace gg {
class Scene;
// Builds the credits and scoreboard scene: the credits roll on the left, the
// scoreboard on the right, and one way back to the main menu.
void buildCredits(Scene& scene);
} // namespace gg
