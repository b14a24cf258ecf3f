#include "platform/synth/peak_limiter.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/synth/dsp.h"
#include "platform/synth/true_peak.h"

namespace gg {
namespace {

constexpr float kLookAhead = 0.0015f;  // seconds the gain takes to come down
constexpr float kRecover = 0.06f;      // seconds it takes to come back up
constexpr float kMargin = 0.97f;       // aim a little under the ceiling
constexpr float kLookBetween = 0.7f;   // look between samples from 3 dB under the ceiling (see truePeakAbove)

// The gain each sample needs so that the wave around it stays under `ceiling`.
std::vector<float> neededGain(std::span<const float> x, float ceiling) {
  std::vector<float> need(x.size(), 1.0f);
  for (std::size_t n = 0; n < x.size(); ++n) {
    if (std::fabs(x[n]) <= ceiling * kLookBetween) continue;
    // The wave either side of a loud sample.
    for (const std::size_t at : {n > 0 ? n - 1 : n, n}) {
      const float peak = peakAfter(x, at);
      if (peak > ceiling) need[at] = std::min(need[at], ceiling / peak);
    }
  }
  return need;
}

void applyLimiter(std::vector<float>& x, float ceiling) {
  std::vector<float> gain = neededGain(x, ceiling);
  // A gain that has come back within this of 1 is taken as 1, so that the
  // passes below run quickly over the stretches the limiter leaves alone.
  constexpr float kBack = 1e-6f;
  auto ease = [&](float previous, float needed, float rate) {
    if (previous >= 1.0f - kBack) return needed;
    return std::min(needed, 1.0f - (1.0f - previous) * rate);
  };
  // Looking ahead: the gain starts down before each peak...
  const float fall = std::exp(-1.0f / (kLookAhead * dsp::kRate));
  float g = 1.0f;
  for (std::size_t n = gain.size(); n-- > 0;) g = gain[n] = ease(g, gain[n], fall);
  // ...and comes back slowly after it.
  const float rise = std::exp(-1.0f / (kRecover * dsp::kRate));
  g = 1.0f;
  for (float& each : gain) g = each = ease(g, each, rise);
  for (std::size_t n = 0; n < x.size(); ++n) x[n] *= gain[n];
}

} // namespace

void limitPeaks(std::vector<float>& samples, float ceiling) {
  if (samples.empty()) return;
  if (truePeakAbove(samples, ceiling * kLookBetween) > ceiling * kMargin) applyLimiter(samples, ceiling * kMargin);
  dsp::DcBlocker dc;
  for (float& s : samples) s = dc.run(s);
  // Taking out the offset can lift a peak a hair: trim the whole sound for it.
  const float peak = truePeakAbove(samples, ceiling * kLookBetween);
  if (peak > ceiling)
    for (float& s : samples) s *= ceiling / peak;
}

} // namespace gg
