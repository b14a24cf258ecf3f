#include "platform/synth/loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gg {
namespace {

// One biquad section, transposed direct form II, in double for a steady
// measurement.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double run(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The K-weighting at 48 kHz: a head's high shelf, then a low cut.
Biquad headShelf() { return {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585}; }
Biquad lowCut() { return {1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621}; }
// A phone's speaker: a Butterworth high-pass at 600 Hz, and a first-order
// roll-off at 8 kHz, where the small speaker's top end falls away.
Biquad phoneSpeaker() {
  return {0.94597685600279, -1.89195371200558, 0.94597685600279, -1.88903307939452, 0.89487434461664};
}
Biquad phoneTop() { return {0.36602540378443865, 0.36602540378443865, 0.0, -0.26794919243112275, 0.0}; }

double toLufs(double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); }

constexpr std::size_t kBlock = 19200;  // 400 ms
constexpr std::size_t kStep = 4800;    // blocks overlap by three quarters

// The weighted squares summed a quarter block at a time (the last quarter
// may be short), and the samples' count.
struct Quarters {
  std::vector<double> sums;
  std::size_t frames = 0;
  void add(double square) {
    if (frames % kStep == 0) sums.push_back(0.0);
    sums.back() += square;
    ++frames;
  }
};

// Gated loudness from the quarter sums.
double gatedLoudness(const Quarters& q) {
  constexpr double kSilence = -std::numeric_limits<double>::infinity();
  if (q.frames == 0) return kSilence;
  std::vector<double> blocks;
  if (q.frames < kBlock) {
    double sum = 0.0;
    for (double s : q.sums) sum += s;
    blocks.push_back(sum / double(q.frames));
  }
  for (std::size_t first = 0; (first + 4) * kStep <= q.frames; ++first)
    blocks.push_back((q.sums[first] + q.sums[first + 1] + q.sums[first + 2] + q.sums[first + 3]) / double(kBlock));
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

struct Both {
  double full, phone;
};

// Full-range and phone loudness in one pass.
Both measure(std::span<const float> samples) {
  // The filters are linear, so the phone's speaker may come after the
  // head's shelf that both share.
  Biquad shelf = headShelf(), cut = lowCut(), speaker = phoneSpeaker(), top = phoneTop(), phoneCut = lowCut();
  Quarters full, phone;
  full.sums.reserve(samples.size() / kStep + 1);
  phone.sums.reserve(samples.size() / kStep + 1);
  for (float x : samples) {
    const double heard = shelf.run(x);
    const double y = cut.run(heard);
    const double z = phoneCut.run(top.run(speaker.run(heard)));
    full.add(y * y);
    phone.add(z * z);
  }
  return {gatedLoudness(full), gatedLoudness(phone)};
}

} // namespace

double integratedLoudness(std::span<const float> samples) { return measure(samples).full; }

double phoneLoudness(std::span<const float> samples) { return measure(samples).phone; }

void normaliseLoudness(std::vector<float>& samples, double phoneLufs, double fullRangeCeilingLufs) {
  const auto [full, phone] = measure(samples);
  if (!std::isfinite(phone) || !std::isfinite(full)) return;
  const double gainDb = std::min(phoneLufs - phone, fullRangeCeilingLufs - full);
  const float gain = float(std::pow(10.0, gainDb / 20.0));
  for (float& s : samples) s *= gain;
}

} // namespace gg
