#pragma once
// The race's collision layers. The planet's solid meets nothing; the lap
// line and the scoring zones hear only the picked body's capsule (the lap
// line also the runner's own, when no character is picked), so each
// crossing is one lap and each zone counts the runner once. The scenery's colliders are there to be tapped
// and meet nothing at all.
#include "platform/physics.h"

namespace gg::race_layers {

inline constexpr int kPlanet = 1;
inline constexpr int kRunner = 2; // the runner's own capsule, when no body is picked
inline constexpr int kBody = 3;   // a body's capsule, which crosses the lap line and visits the zones
inline constexpr int kLapLine = 4;
inline constexpr int kZone = 5;
inline constexpr int kScenery = 6; // the lap scenery's colliders and the things to tap, which meet nothing

} // namespace gg::race_layers
