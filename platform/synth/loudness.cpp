#include "platform/synth/loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gg {
namespace {

// One biquad section, direct form I, in double for a steady measurement.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// The K-weighting at 48 kHz: a head's high shelf, then a low cut.
std::vector<double> kWeightedSquares(std::span<const float> samples) {
  Biquad shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585};
  Biquad lowCut{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
  std::vector<double> squares(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double y = lowCut.run(shelf.run(samples[i]));
    squares[i] = y * y;
  }
  return squares;
}

double toLufs(double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); }

} // namespace

double integratedLoudness(std::span<const float> samples) {
  constexpr double kSilence = -std::numeric_limits<double>::infinity();
  if (samples.empty()) return kSilence;
  const std::vector<double> squares = kWeightedSquares(samples);
  constexpr std::size_t kBlock = 19200;  // 400 ms
  constexpr std::size_t kStep = 4800;    // blocks overlap by three quarters
  const std::size_t block = std::min(kBlock, squares.size());

  std::vector<double> blocks;
  for (std::size_t at = 0; at + block <= squares.size(); at += kStep) {
    double sum = 0;
    for (std::size_t i = at; i < at + block; ++i) sum += squares[i];
    blocks.push_back(sum / double(block));
  }
  // Absolute gate at -70 LUFS, then a relative gate 10 LU under the mean.
  auto gatedMean = [&](double gate) {
    double sum = 0;
    int count = 0;
    for (double ms : blocks)
      if (ms > 0 && toLufs(ms) > gate) {
        sum += ms;
        ++count;
      }
    return count ? sum / count : 0.0;
  };
  const double absolute = gatedMean(-70.0);
  if (absolute <= 0) return kSilence;
  const double relative = gatedMean(toLufs(absolute) - 10.0);
  return relative > 0 ? toLufs(relative) : kSilence;
}

void normaliseLoudness(std::vector<float>& samples, double targetLufs, float ceiling) {
  for (int pass = 0; pass < 4; ++pass) {
    const double loudness = integratedLoudness(samples);
    if (!std::isfinite(loudness)) return;
    const float gain = float(std::pow(10.0, (targetLufs - loudness) / 20.0));
    float peak = 0.0f;
    for (float& s : samples) {
      s *= gain;
      peak = std::max(peak, std::fabs(s));
    }
    if (peak <= ceiling) return;
    for (float& s : samples) s = ceiling * std::tanh(s / ceiling);
  }
  for (float& s : samples) s = std::clamp(s, -ceiling, ceiling);
}

} // namespace gg
