#include "platform/synth/true_peak.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace gg {
namespace {

constexpr int kHalf = 8;     // taps each side of an in-between point
constexpr int kPhases = 3;   // the points a quarter, a half and three quarters along

// A windowed-sinc interpolator: the weights of the samples n - 7 .. n + 8
// for the points between n and n + 1.
using Weights = std::array<std::array<float, 2 * kHalf>, kPhases>;
Weights makeWeights() {
  Weights w{};
  for (int p = 0; p < kPhases; ++p) {
    const double along = double(p + 1) / 4.0;
    for (int j = 0; j < 2 * kHalf; ++j) {
      const double t = along - double(j - kHalf + 1);
      const double sinc = std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
      const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * t / (kHalf + 0.5));
      w[std::size_t(p)][std::size_t(j)] = float(sinc * window);
    }
  }
  return w;
}
const Weights kWeights = makeWeights();

} // namespace

float peakAfter(std::span<const float> x, std::size_t n) {
  const std::size_t size = x.size();
  float peak = std::fabs(x[n]);
  if (n + 1 < size) peak = std::max(peak, std::fabs(x[n + 1]));
  // Away from the ends every tap has its sample, and none needs a look.
  const bool inside = n + 1 >= std::size_t(kHalf) && n + kHalf < size;
  for (const auto& weights : kWeights) {
    float v = 0.0f;
    if (inside) {
      const float* w = weights.data();
      const float* from = x.data() + (n + 1 - kHalf);
      for (int j = 0; j < 2 * kHalf; ++j) v += w[j] * from[j];
    } else {
      for (int j = 0; j < 2 * kHalf; ++j) {
        const std::ptrdiff_t at = std::ptrdiff_t(n) + j - kHalf + 1;
        if (at >= 0 && std::size_t(at) < size) v += weights[std::size_t(j)] * x[std::size_t(at)];
      }
    }
    peak = std::max(peak, std::fabs(v));
  }
  return peak;
}

float truePeakAbove(std::span<const float> samples, float from) {
  // Most of a sound is quiet: whole blocks under `from` are passed over on
  // their sample peak alone.
  constexpr std::size_t kBlock = 64;
  float peak = 0.0f;
  std::size_t next = 0; // the first stretch between samples not yet looked at
  for (std::size_t first = 0; first < samples.size(); first += kBlock) {
    const std::size_t end = std::min(samples.size(), first + kBlock);
    float a = 0.0f, b = 0.0f;
    std::size_t n = first;
    for (; n + 1 < end; n += 2) {
      a = std::max(a, std::fabs(samples[n]));
      b = std::max(b, std::fabs(samples[n + 1]));
    }
    if (n < end) a = std::max(a, std::fabs(samples[n]));
    peak = std::max(peak, std::max(a, b));
    if (std::max(a, b) <= from) continue;
    for (n = first; n < end; ++n) {
      if (std::fabs(samples[n]) <= from) continue;
      // The points either side of a loud sample, each stretch looked at once.
      for (std::size_t k = std::max(n > 0 ? n - 1 : 0, next); k <= n; ++k) peak = std::max(peak, peakAfter(samples, k));
      next = n + 1;
    }
  }
  return peak;
}

float truePeak(std::span<const float> samples) { return truePeakAbove(samples, -1.0f); }

} // namespace gg
