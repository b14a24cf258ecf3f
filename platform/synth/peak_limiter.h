#pragma once
// The last stage of every sound: a true-peak limiter that looks ahead, so
// the gain is already down when a peak arrives and nothing is clipped or
// bent out of shape, then the removal of any constant offset.
#include <vector>

namespace gg {

// Holds the true peak of `samples` at or under `ceiling` (full scale 1) by a
// smooth gain that falls over the 1.5 ms before a peak and recovers over
// 60 ms after it; then takes out the DC. Sounds under the ceiling keep their
// shape and only lose their DC.
void limitPeaks(std::vector<float>& samples, float ceiling);

} // namespace gg
