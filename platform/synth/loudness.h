#pragma once
// Loudness of a sound as people hear it (integrated loudness with K-weighting
// and gating, in LUFS), so that every sound of the game can be set to the
// same loudness and no button is a surprise.
#include <span>
#include <vector>

namespace gg {

// Integrated loudness of mono samples at 48 kHz, in LUFS; -inf for silence.
// A sound shorter than one 400 ms gating block is measured as one block.
double integratedLoudness(std::span<const float> samples);

// Scales `samples` to `targetLufs`; where that would push a peak past
// `ceiling`, the peaks are rounded off softly instead of clipped.
void normaliseLoudness(std::vector<float>& samples, double targetLufs, float ceiling);

} // namespace gg
