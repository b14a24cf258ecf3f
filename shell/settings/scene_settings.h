#pragma once
namespace gg {
class Scene;
// Finishes a built scene as the player's settings ask: with larger text,
// every label one step bigger (each still fitted to its box); and the
// caption line, which shows only with captions on; and the buzz with each
// fart, felt only with haptics on.
void applyPlayerSettings(Scene& scene);
// Sets every label of `scene` a step bigger (`larger`) or back a step
// smaller, as larger text is switched on or off while the scene shows.
void stepLabels(Scene& scene, bool larger);
} // namespace gg
