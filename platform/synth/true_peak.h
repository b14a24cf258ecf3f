#pragma once
// The true peak of a sound: the highest level the wave reaches between its
// samples too, as a speaker's converter draws it, found by 4x oversampling.
#include <span>

namespace gg {

// The highest absolute value of the 4x oversampled wave, full scale 1.
float truePeak(std::span<const float> samples);

// The same, looking between samples only where a neighbour is above
// `from`: the game's sounds keep little over 10 kHz, where an inter-sample
// peak could rise 3 dB over its neighbours, so a search from 3 dB under the
// ceiling finds every peak over it.
float truePeakAbove(std::span<const float> samples, float from);

// The highest value between sample `n` and the next, the samples included.
float peakAfter(std::span<const float> samples, std::size_t n);

} // namespace gg
