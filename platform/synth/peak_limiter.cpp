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
    const float next = n + 1 < x.size() ? std::fabs(x[n + 1]) : 0.0f;
    if (std::max(std::fabs(x[n]), next) <= ceiling * kLookBetween) continue;
    const float peak = peakAfter(x, n);
    if (peak > ceiling) need[n] = ceiling / peak;
  }
  return need;
}

void applyLimiter(std::vector<float>& x, float ceiling) {
  std::vector<float> gain = neededGain(x, ceiling);
  // Looking ahead: the gain starts down before each peak...
  const float fall = std::exp(-1.0f / (kLookAhead * dsp::kRate));
  for (std::size_t n = gain.size(); n-- > 1;) gain[n - 1] = std::min(gain[n - 1], 1.0f - (1.0f - gain[n]) * fall);
  // ...and comes back slowly after it.
  const float rise = std::exp(-1.0f / (kRecover * dsp::kRate));
  for (std::size_t n = 1; n < gain.size(); ++n) gain[n] = std::min(gain[n], 1.0f - (1.0f - gain[n - 1]) * rise);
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
