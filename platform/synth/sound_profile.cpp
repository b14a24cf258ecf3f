/*
 * Turns a finished sound into a set of figures and tells how far apart two such sets are.
 * profileSound takes the loudness and peak figures from the other synth modules, then passes one
 * SoundProfile through three measuring steps: spectrum, pitch and level over time. Each step fills
 * its own fields, so their order is free, and one that finds nothing to measure leaves the
 * defaults standing. soundDistance reads only the character figures, so loudness, peak, offset and
 * onset play no part in it.
 */
#include "platform/synth/sound_profile.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "platform/synth/dsp.h"
#include "platform/synth/loudness.h"
#include "platform/synth/true_peak.h"

namespace gg {
namespace {

using Complex = std::complex<float>;
constexpr double kRate = 48000.0;

// An in-place radix-2 FFT of 2048 points; `inverse` runs it backwards (unscaled).
constexpr std::size_t kFft = 2048;
// Holds half a turn of the unit circle, w[k] = e^(-2*pi*i*k/2048), which is as much as the longest
// butterfly stage needs; shorter stages stride through the same table.
struct Twiddles {
  std::array<Complex, kFft / 2> w;
  Twiddles() {
    for (std::size_t k = 0; k < kFft / 2; ++k)
      w[k] = std::polar(1.0f, -2.0f * std::numbers::pi_v<float> * float(k) / float(kFft));
  }
};
const Twiddles kTwiddles;

// `a` must hold kFft values, which isn't checked. A forward run followed by an inverse one
// multiplies the data by 2048, so callers have to divide that out or work with ratios.
void fft(std::vector<Complex>& a, bool inverse) {
  const std::size_t n = kFft;
  Complex* data = a.data();
  // Puts the input in bit-reversed order: j counts along with i but carries from the top bit down,
  // so i = 1, 2, 3 gives j = 1024, 512, 1536. Testing i < j swaps each pair once; swapping twice
  // would undo it.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  // A complex number is two floats, real then imaginary: the butterflies
  // work on those, as every sound's profile runs thousands of transforms.
  float* f = reinterpret_cast<float*>(data);
  const float* w = reinterpret_cast<const float*>(kTwiddles.w.data());
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::size_t stride = n / len, half = len / 2;
    for (std::size_t i = 0; i < n; i += len) {
      for (std::size_t k = 0; k < half; ++k) {
        const float wr = w[2 * k * stride], wi = inverse ? -w[2 * k * stride + 1] : w[2 * k * stride + 1];
        float* u = f + 2 * (i + k);
        float* x = f + 2 * (i + k + half);
        // Both parts of the product are taken before x is overwritten, and x is written before u,
        // because each result needs the old values.
        const float vr = x[0] * wr - x[1] * wi, vi = x[0] * wi + x[1] * wr;
        x[0] = u[0] - vr;
        x[1] = u[1] - vi;
        u[0] = u[0] + vr;
        u[1] = u[1] + vi;
      }
    }
  }
}

constexpr double kBandFloor = -30.0;  // dB; a band this far under the whole is not heard apart from silence

// The floor makes digital silence -200 dB instead of minus infinity, so sums and means of levels
// stay finite.
double toDb(double power) { return 10.0 * std::log10(std::max(power, 1e-20)); }

// Where the energy sits: band shares, centroid and the share under 300 Hz.
void measureSpectrum(std::span<const float> x, SoundProfile& p) {
  constexpr std::size_t kFrame = kFft;
  // The last edge lies far above the 24 kHz limit, so the search for a band always ends inside the
  // array.
  constexpr std::array<double, SoundProfile::kBands> kTop{150, 300, 600, 1200, 2400, 4800, 1e9};
  std::vector<double> power(kFrame / 2, 0.0);
  std::vector<Complex> frame(kFrame);
  // Frames overlap by half and the last ones are filled up with zeros. An empty sound still gets
  // one frame, all zero, which the check on the total then catches.
  for (std::size_t at = 0; at < std::max<std::size_t>(x.size(), 1); at += kFrame / 2) {
    for (std::size_t i = 0; i < kFrame; ++i) {
      const float window = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * float(i) / float(kFrame));
      frame[i] = at + i < x.size() ? x[at + i] * window : 0.0f;
    }
    fft(frame, false);
    // Bin 0, the constant part, is left out; dcDb reports the offset.
    for (std::size_t k = 1; k < kFrame / 2; ++k) power[k] += std::norm(frame[k]);
  }
  std::array<double, SoundProfile::kBands> bands{};
  double total = 0.0, moment = 0.0;
  for (std::size_t k = 1; k < kFrame / 2; ++k) {
    const double hz = double(k) * kRate / double(kFrame);
    std::size_t band = 0;
    while (hz >= kTop[band]) ++band;
    bands[band] += power[k];
    total += power[k];
    moment += hz * power[k];
  }
  // Silence has no shares to divide: the bands stay at 0 dB, not at the floor, and the centroid at
  // 0.
  if (total <= 0.0) return;
  for (std::size_t b = 0; b < bands.size(); ++b) p.bandDb[b] = std::max(kBandFloor, toDb(bands[b] / total));
  p.centroidHz = moment / total;
  p.below300 = (bands[0] + bands[1]) / total;
}

// Picks an element without interpolating: for four values, q = 0.5 gives index 2, the upper of the
// middle two. `v` must not be empty, or size() - 1 wraps round. It is a copy, so sorting leaves
// the caller's order in time alone.
double percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
}

// Pitch by autocorrelation at 8 kHz, 128 ms frames every 60 ms, 20..1000 Hz.
void measurePitch(std::span<const float> x, SoundProfile& p) {
  constexpr int kDown = 6;
  constexpr double kLowRate = kRate / kDown;
  // A frame fills only half the FFT; the zeros in the other half keep the circular correlation
  // from wrapping round at the lags searched. Lags 8 and 400 at 8 kHz are 1000 Hz and 20 Hz.
  constexpr std::size_t kFrame = kFft / 2, kHop = 480, kMinLag = 8, kMaxLag = 400;
  // A fourth-order Butterworth low-pass at 1.2 kHz before taking every sixth sample.
  dsp::Svf first, second;
  first.set(1200.0f, 0.5412f);
  second.set(1200.0f, 1.3066f);
  std::vector<float> low;
  low.reserve(x.size() / kDown + 1);
  for (std::size_t i = 0; i < x.size(); ++i) {
    // The filters must see every sample, including the five in six that are dropped, or what lies
    // above 4 kHz would fold down into the pitch range.
    first.run(x[i]);
    second.run(first.low);
    if (i % kDown == 0) low.push_back(second.low);
  }
  // A sound under 128 ms is padded so that it still gives one frame.
  if (low.size() < kFrame) low.resize(kFrame, 0.0f);

  struct Frame {
    double energy;
    double hz;  // 0: unvoiced
  };
  std::vector<Frame> frames;
  std::vector<Complex> buffer(kFft);
  for (std::size_t at = 0; at + kFrame <= low.size(); at += kHop) {
    // An offset would match itself at every lag and pass for a pitch, so the mean comes out first.
    double mean = 0.0, energy = 0.0;
    for (std::size_t i = 0; i < kFrame; ++i) mean += low[at + i];
    mean /= kFrame;
    for (std::size_t i = 0; i < kFrame; ++i) energy += (low[at + i] - mean) * (low[at + i] - mean);
    // Near silence has no pitch, and its tiny numbers would make the FFT crawl.
    if (energy < 1e-10) {
      frames.push_back({energy, 0.0});
      continue;
    }
    std::fill(buffer.begin(), buffer.end(), Complex(0.0f, 0.0f));
    for (std::size_t i = 0; i < kFrame; ++i) buffer[i] = float(low[at + i] - mean);
    fft(buffer, false);
    // The inverse transform of the power spectrum is the autocorrelation.
    for (Complex& c : buffer) c = Complex(std::max(std::norm(c), 1e-30f), 0.0f);
    fft(buffer, true);
    // This is 2048 times the frame's sum of squares, as the transforms are unscaled; dividing by
    // it below cancels the factor.
    const double r0 = buffer[0].real();
    Frame f{r0, 0.0};
    if (r0 > 0.0) {
      // Scaled to 1 at lag 0, and raised for the shorter overlap at long lags: by 1024/624, about
      // 1.64, at lag 400.
      auto r = [&](std::size_t lag) { return buffer[lag].real() / r0 * double(kFrame) / double(kFrame - lag); };
      double best = 0.0;
      for (std::size_t lag = kMinLag; lag <= kMaxLag; ++lag) best = std::max(best, r(lag));
      // A 200 Hz tone peaks at lag 40 but also at 80 and 120, so the first peak within 90% of the
      // best is taken, not the best itself, which could be octaves too low. A best under 0.45
      // leaves the frame unvoiced.
      for (std::size_t lag = kMinLag; lag < kMaxLag && best >= 0.45; ++lag) {
        if (r(lag) < 0.9 * best || r(lag) < r(lag - 1) || r(lag) < r(lag + 1)) continue;
        const double a = r(lag - 1), b = r(lag), c = r(lag + 1);
        // The top of a parabola through the three points: 0.80, 0.90, 0.86 around lag 40 give a
        // shift of 0.21, so 198.9 Hz. The tiny term keeps a flat top from dividing by zero.
        const double shift = (a - c) / (2.0 * (a - 2.0 * b + c) - 1e-12);
        f.hz = kLowRate / (double(lag) + std::clamp(shift, -0.5, 0.5));
        break;
      }
    }
    frames.push_back(f);
  }
  double loudest = 0.0;
  for (const Frame& f : frames) loudest = std::max(loudest, f.energy);
  std::vector<double> octaves;
  int sounding = 0;
  for (const Frame& f : frames) {
    // Frames over 30 dB under the loudest count neither as voiced nor as sounding.
    if (f.energy < loudest * 1e-3) continue;
    ++sounding;
    if (f.hz > 0.0) octaves.push_back(std::log2(f.hz));
  }
  p.voicing = sounding ? double(octaves.size()) / sounding : 0.0;
  if (octaves.empty()) return;
  p.pitchHz = std::exp2(percentile(octaves, 0.5));
  p.pitchLowHz = std::exp2(percentile(octaves, 0.1));
  p.pitchHighHz = std::exp2(percentile(octaves, 0.9));
  // Thirds of the voiced frames, not of the time. With a single voiced frame both thirds are that
  // frame and the slope is 0.
  const std::size_t third = std::max<std::size_t>(1, octaves.size() / 3);
  auto meanOf = [&](std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += octaves[i];
    return sum / double(to - from);
  };
  p.pitchSlope = meanOf(octaves.size() - third, octaves.size()) - meanOf(0, third);
}

// Closures: 10 ms stretches of the sounding part 15 dB under its median;
// where in the sounding part the energy sits, and how much its level sways.
void measureGaps(std::span<const float> x, SoundProfile& p) {
  constexpr std::size_t kStep = 480;
  std::vector<double> levels;
  for (std::size_t at = 0; at < x.size(); at += kStep) {
    double sum = 0.0;
    const std::size_t end = std::min(x.size(), at + kStep);
    for (std::size_t i = at; i < end; ++i) sum += double(x[i]) * x[i];
    levels.push_back(toDb(sum / double(end - at)));
  }
  if (levels.empty()) return;
  const double loudest = *std::max_element(levels.begin(), levels.end());
  const auto isSounding = [&](double db) { return db > loudest - 30.0; };
  const auto first = std::find_if(levels.begin(), levels.end(), isSounding);
  // The loudest stretch always passes the test, so the span is never empty. Quiet stretches
  // between the first and last sounding ones stay in, since those are the closures to count.
  const auto last = std::find_if(levels.rbegin(), levels.rend(), isSounding).base();
  const std::vector<double> span(first, last);
  const double median = percentile(span, 0.5);
  const auto broken = std::count_if(span.begin(), span.end(), [&](double db) { return db < median - 15.0; });
  p.gaps = double(broken) / double(span.size());
  double energy = 0.0, moment = 0.0;
  for (std::size_t i = 0; i < span.size(); ++i) {
    const double power = std::pow(10.0, span[i] / 10.0);
    energy += power;
    // Half a step is added to use each stretch's centre, so an even level gives exactly 0.5.
    moment += (double(i) + 0.5) * power;
  }
  p.middle = moment / energy / double(span.size());
  double sum = 0.0, squares = 0.0;
  for (double db : span) {
    sum += db;
    squares += db * db;
  }
  const double mean = sum / double(span.size());
  // Rounding can take the variance of a steady level just under zero, which the square root could
  // not take.
  p.sway = std::sqrt(std::max(0.0, squares / double(span.size()) - mean * mean));
}

} // namespace

SoundProfile profileSound(std::span<const float> x) {
  SoundProfile p;
  p.seconds = double(x.size()) / kRate;
  p.fullLufs = integratedLoudness(x);
  p.phoneLufs = phoneLoudness(x);
  double sum = 0.0;
  for (float s : x) sum += s;
  p.dcDb = 20.0 * std::log10(std::max(std::fabs(sum) / double(std::max<std::size_t>(x.size(), 1)), 1e-10));
  p.truePeakDb = 20.0 * std::log10(std::max(double(truePeak(x)), 1e-10));
  const auto onset = std::find_if(x.begin(), x.end(), [](float s) { return std::fabs(s) > 0.01f; });
  // If no sample gets over the threshold, this is the sound's whole length.
  p.onsetMs = double(onset - x.begin()) / kRate * 1000.0;
  measureSpectrum(x, p);
  measurePitch(x, p);
  measureGaps(x, p);
  return p;
}

// The root of the summed squares, so differences add up: an octave apart and twice as long, all
// else equal, gives about 1.41. Both sounds must have a length above zero for the ratio of lengths
// to mean anything.
double soundDistance(const SoundProfile& a, const SoundProfile& b) {
  double d = 0.0;
  auto add = [&](double difference) { d += difference * difference; };
  for (int i = 0; i < SoundProfile::kBands; ++i) add((a.bandDb[std::size_t(i)] - b.bandDb[std::size_t(i)]) / 10.0);
  const bool pitched = a.pitchHz > 0.0 && b.pitchHz > 0.0;
  // When only one sound has a pitch, that counts as much as an octave; when neither has, it adds
  // nothing. Range and slope are compared only when both have one, as the ratios need pitches
  // above zero.
  add(pitched ? std::log2(a.pitchHz / b.pitchHz) : (a.pitchHz > 0.0) != (b.pitchHz > 0.0) ? 1.0 : 0.0);
  if (pitched) {
    add(std::log2(a.pitchHighHz / a.pitchLowHz) - std::log2(b.pitchHighHz / b.pitchLowHz));
    add(a.pitchSlope - b.pitchSlope);
  }
  add(std::log2(a.seconds / b.seconds));
  add(2.0 * (a.voicing - b.voicing));
  add(2.0 * (a.gaps - b.gaps));
  add(3.0 * (a.middle - b.middle));
  add((a.sway - b.sway) / 6.0);
  return std::sqrt(d);
}

} // namespace gg
