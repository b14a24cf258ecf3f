#pragma once
// Loudness of a sound as people hear it (integrated loudness with K-weighting
// and gating, in LUFS), so that every sound of the game can be set to the
// same loudness and no button is a surprise. The game is mostly played on a
// phone's own speaker, which gives little below a few hundred hertz, so the
// loudness that decides is the one heard through a small speaker.
#include <span>
#include <vector>

namespace gg {

// Integrated loudness of mono samples at 48 kHz, in LUFS; -inf for silence.
// A sound shorter than one 400 ms gating block is measured as one block.
double integratedLoudness(std::span<const float> samples);

// The same, heard through a phone's speaker: the sound first goes through a
// second-order high-pass at 600 Hz, the way a small speaker drops the lows,
// and a first-order low-pass at 8 kHz, where its top end falls away.
double phoneLoudness(std::span<const float> samples);

// Scales `samples` so that their phone loudness is `phoneLufs`, but never
// louder on a full-range speaker than `fullRangeCeilingLufs`. Peaks are left
// to the peak limiter.
void normaliseLoudness(std::vector<float>& samples, double phoneLufs, double fullRangeCeilingLufs);

} // namespace gg
