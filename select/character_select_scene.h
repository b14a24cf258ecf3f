#pragma once
namespace gg {
class Scene;
// Scene 1: the five characters side by side on their stands, each with its
// name and select button; locks, "watch a video" buttons and the unlock
// panel for the four lockable ones; the title and a way back.
void buildCharacterSelect(Scene& scene);
} // namespace gg
