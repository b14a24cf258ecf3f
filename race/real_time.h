#pragma once
// Steps that keep real time: a slow motion stretches every wait of scaled
// time a hundredfold, but not what a player must be able to read or reach.
#include "platform/task.h"

namespace gg {

class Clock;

// Awaited inside a timed sequence: resumes on the first frame at which the
// real (unscaled) clock reads `when` or later, and at the earliest on the
// next frame. `clock` is the engine's, which outlives every scene.
Task<> untilRealTime(const Clock& clock, double when);

} // namespace gg
