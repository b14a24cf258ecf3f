/*
 * Reduces a finished mono sound to a set of figures, then turns sets of figures into points whose
 * distance can be measured. profileSound fills one SoundProfile through the loudness and peak
 * calls and four measuring passes; each pass writes its own fields and reads no other pass's, so
 * their order is free. A pass that finds nothing to measure returns early and leaves the header's
 * defaults in place. The spectrum and pitch passes share one FFT, whose root table, like the mel
 * weights, is built at start-up and only read afterwards. For comparison, scaleOver must first see
 * a set of profiles; standardised and soundDistance then work in its units.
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
// The passes below give their windows as sample counts (96 for 2 ms, 480 for 10 ms), so those
// counts must change along with this rate.
constexpr double kRate = 48000.0;

// An in-place radix-2 FFT of 2048 points; `inverse` runs it backwards (unscaled).
constexpr std::size_t kFft = 2048;
// Half a turn of roots is enough, as a butterfly of length len uses only its first len / 2: w[0]
// is 1 and w[512] is -i.
struct Twiddles {
  std::array<Complex, kFft / 2> w;
  Twiddles() {
    for (std::size_t k = 0; k < kFft / 2; ++k)
      w[k] = std::polar(1.0f, -2.0f * std::numbers::pi_v<float> * float(k) / float(kFft));
  }
};
// Filled during static initialisation, like kMel below, so a static object in another source file
// must not profile a sound from its constructor.
const Twiddles kTwiddles;

// `a` must hold at least kFft values, which is not checked. Running forward and then inverse
// returns the input times 2048.
void fft(std::vector<Complex>& a, bool inverse) {
  const std::size_t n = kFft;
  Complex* data = a.data();
  // Puts the input in bit-reversed order, which the in-place butterflies need. j is i with its 11
  // bits mirrored, kept up by adding one from the top bit downwards: i = 1, 2, 3 gives j = 1024,
  // 512, 1536.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    // Each pair comes up twice, once from either side; swapping only when i < j keeps the second
    // visit from undoing the first.
    if (i < j) std::swap(data[i], data[j]);
  }
  // A complex number is two floats, real then imaginary: the butterflies
  // work on those, as every sound's profile runs thousands of transforms.
  float* f = reinterpret_cast<float*>(data);
  const float* w = reinterpret_cast<const float*>(kTwiddles.w.data());
  for (std::size_t len = 2; len <= n; len <<= 1) {
    // The table is made for the full length, so shorter stages step through it: at len = 8 the
    // stride is 256 and the roots are w[0], w[256], w[512] and w[768].
    const std::size_t stride = n / len, half = len / 2;
    for (std::size_t i = 0; i < n; i += len) {
      for (std::size_t k = 0; k < half; ++k) {
        const float wr = w[2 * k * stride], wi = inverse ? -w[2 * k * stride + 1] : w[2 * k * stride + 1];
        float* u = f + 2 * (i + k);
        float* x = f + 2 * (i + k + half);
        // The product is taken before x is overwritten, and x is written before u, because both
        // results need the old u.
        const float vr = x[0] * wr - x[1] * wi, vi = x[0] * wi + x[1] * wr;
        x[0] = u[0] - vr;
        x[1] = u[1] - vi;
        u[0] = u[0] + vr;
        u[1] = u[1] + vi;
      }
    }
  }
}

// -30 dB is a share of one thousandth of the energy.
constexpr double kBandFloor = -30.0;  // dB; a band this far under the whole is not heard apart from silence

// The clamp puts silence at -200 dB instead of minus infinity, so differences between two levels
// stay finite.
double toDb(double power) { return 10.0 * std::log10(std::max(power, 1e-20)); }

// A phone's speaker on the power spectrum: the phone model of phoneLoudness
// (a second-order high-pass at 600 Hz, a first-order roll-off at 8 kHz).
double phonePower(double hz) {
  // A second-order slope in amplitude is a fourth power here. At 600 Hz low is 1, which halves the
  // power; at 300 Hz it is 1/16, leaving 1/17, about 12 dB down.
  const double low = std::pow(hz / 600.0, 4.0), high = (hz / 8000.0) * (hz / 8000.0);
  return low / (1.0 + low) / (1.0 + high);
}

// Triangular mel bands over what a phone plays, each a list of bin weights.
constexpr int kMelBands = 24;
constexpr double kMelLowHz = 300.0, kMelHighHz = 8000.0;
// weights[i] belongs to FFT bin first + i, so a band stores only the bins under its triangle.
struct MelBank {
  struct Band {
    std::size_t first = 0;
    std::vector<double> weights;
  };
  std::array<Band, kMelBands> bands;
  MelBank() {
    auto mel = [](double hz) { return 2595.0 * std::log10(1.0 + hz / 700.0); };
    auto hzOf = [](double m) { return 700.0 * (std::pow(10.0, m / 2595.0) - 1.0); };
    // 24 bands need 26 edges, evenly spaced in mels: band b climbs from edge b to edge b + 1 and
    // falls to edge b + 2, so neighbours overlap.
    std::array<double, kMelBands + 2> edges{};
    for (int i = 0; i < kMelBands + 2; ++i)
      edges[std::size_t(i)] = hzOf(mel(kMelLowHz) + (mel(kMelHighHz) - mel(kMelLowHz)) * i / (kMelBands + 1));
    const double binHz = kRate / double(kFft);
    for (int b = 0; b < kMelBands; ++b) {
      const double lo = edges[std::size_t(b)], mid = edges[std::size_t(b) + 1], hi = edges[std::size_t(b) + 2];
      Band& band = bands[std::size_t(b)];
      // Bins lie 23.4375 Hz apart, so the lowest band, from 300 Hz, starts at bin 13 (304.7 Hz).
      // The highest bin used is 341, well inside the 1024 a power frame holds.
      band.first = std::size_t(std::ceil(lo / binHz));
      for (std::size_t k = band.first; double(k) * binHz < hi; ++k) {
        const double hz = double(k) * binHz;
        // The phone's response is folded into the weights, so cepstraOf takes the plain power
        // spectrum and must not be given one already shaped.
        band.weights.push_back((hz < mid ? (hz - lo) / (mid - lo) : (hi - hz) / (hi - mid)) * phonePower(hz));
      }
    }
  }
};
const MelBank kMel;

// The cepstra of one frame's power spectrum as a phone plays it: the mel
// bands in dB (floored 50 dB under the frame's whole), then a cosine transform.
std::array<double, SoundProfile::kCepstra> cepstraOf(const std::vector<double>& frame) {
  std::array<double, kMelBands> levels{};
  double total = 0.0;
  for (int b = 0; b < kMelBands; ++b) {
    const MelBank::Band& band = kMel.bands[std::size_t(b)];
    for (std::size_t i = 0; i < band.weights.size(); ++i) levels[std::size_t(b)] += band.weights[i] * frame[band.first + i];
    total += levels[std::size_t(b)];
  }
  // The floor is added, not clamped, so a band fades into it smoothly; 1e-30 keeps the logarithm
  // finite for a frame with no energy in the bands.
  for (double& level : levels) level = 10.0 * std::log10(level + total * 1e-5 + 1e-30);
  std::array<double, SoundProfile::kCepstra> c{};
  // Starts at 1 because term 0 would be the overall level. A louder copy raises every band by the
  // same number of dB, which the cosines for k >= 1 sum to nothing, so the cepstra describe colour
  // and not loudness.
  for (int k = 1; k <= SoundProfile::kCepstra; ++k) {
    double sum = 0.0;
    for (int b = 0; b < kMelBands; ++b) sum += levels[std::size_t(b)] * std::cos(std::numbers::pi * k * (b + 0.5) / kMelBands);
    c[std::size_t(k - 1)] = sum * std::sqrt(2.0 / kMelBands);
  }
  return c;
}

// The slope of the line through (i / (n - 1), y[i]): how far y travels from start to end.
double travel(const std::vector<double>& y) {
  const double n = double(y.size());
  if (y.size() < 2) return 0.0;
  double st = 0.0, sy = 0.0, stt = 0.0, sty = 0.0;
  for (std::size_t i = 0; i < y.size(); ++i) {
    const double t = double(i) / (n - 1.0);
    st += t, sy += y[i], stt += t * t, sty += t * y[i];
  }
  // Least squares: y = {1, 2, 3} gives st 1.5, sy 6, stt 1.25 and sty 4, so spread is 1.5 and the
  // slope (12 - 9) / 1.5 = 2, the distance from first to last.
  const double spread = n * stt - st * st;
  return spread > 0.0 ? (n * sty - st * sy) / spread : 0.0;
}

// Where the energy sits: band shares, centroid and the share under 300 Hz;
// and frame by frame, the colour of the phone's sound and its centroid.
void measureSpectrum(std::span<const float> x, SoundProfile& p) {
  constexpr std::size_t kFrame = kFft;
  // Upper edges, each exclusive; the huge last one ends the band search for every bin.
  constexpr std::array<double, SoundProfile::kBands> kTop{150, 300, 600, 1200, 2400, 4800, 1e9};
  std::vector<double> power(kFrame / 2, 0.0), framePower(kFrame / 2, 0.0);
  std::vector<Complex> frame(kFrame);
  struct Colour {
    double phoneEnergy;
    double centroidOctaves;
    std::array<double, SoundProfile::kCepstra> cepstra;
  };
  std::vector<Colour> colours;
  // Frames overlap by half and the last ones are filled out with zeros. An empty sound still runs
  // one frame of zeros and then leaves at the check on total.
  for (std::size_t at = 0; at < std::max<std::size_t>(x.size(), 1); at += kFrame / 2) {
    for (std::size_t i = 0; i < kFrame; ++i) {
      const float window = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * float(i) / float(kFrame));
      frame[i] = at + i < x.size() ? x[at + i] * window : 0.0f;
    }
    fft(frame, false);
    double phoneEnergy = 0.0, phoneMoment = 0.0;
    for (std::size_t k = 1; k < kFrame / 2; ++k) {
      framePower[k] = std::norm(frame[k]);
      power[k] += framePower[k];
      const double hz = double(k) * kRate / double(kFrame), heard = framePower[k] * phonePower(hz);
      phoneEnergy += heard;
      phoneMoment += hz * heard;
    }
    // A frame with no energy would divide by zero, so it is left out. The centroid is kept in
    // octaves so that its slope comes out in octaves too.
    if (phoneEnergy > 0.0) colours.push_back({phoneEnergy, std::log2(phoneMoment / phoneEnergy), cepstraOf(framePower)});
  }
  std::array<double, SoundProfile::kBands> bands{};
  double total = 0.0, moment = 0.0, speaker = 0.0;
  for (std::size_t k = 1; k < kFrame / 2; ++k) {
    const double hz = double(k) * kRate / double(kFrame);
    std::size_t band = 0;
    while (hz >= kTop[band]) ++band;
    bands[band] += power[k];
    total += power[k];
    moment += hz * power[k];
    if (hz >= 600.0 && hz < 4000.0) speaker += power[k];
  }
  if (total <= 0.0) return;
  for (std::size_t b = 0; b < bands.size(); ++b) p.bandDb[b] = std::max(kBandFloor, toDb(bands[b] / total));
  p.centroidHz = moment / total;
  p.below300 = (bands[0] + bands[1]) / total;
  p.speakerBand = speaker / total;

  // The colour of the frames a phone plays within 30 dB of the loudest,
  // each counted by its energy, as the loud frames are the ones heard.
  double loudest = 0.0;
  for (const Colour& c : colours) loudest = std::max(loudest, c.phoneEnergy);
  std::vector<double> centroids;
  std::array<double, SoundProfile::kCepstra> sum{}, squares{};
  double weights = 0.0;
  for (const Colour& c : colours) {
    if (c.phoneEnergy < loudest * 1e-3) continue;
    // The slope counts every kept frame alike, unlike the energy-weighted cepstra, and frames
    // dropped as too quiet take up no time on its axis.
    centroids.push_back(c.centroidOctaves);
    const double w = c.phoneEnergy / loudest;
    weights += w;
    for (std::size_t k = 0; k < sum.size(); ++k) {
      sum[k] += w * c.cepstra[k];
      squares[k] += w * c.cepstra[k] * c.cepstra[k];
    }
  }
  // Only a sound with no recorded frame gets here empty: the loudest frame always passes its own
  // test with weight 1, so the divisions below have a weight of at least 1.
  if (centroids.empty()) return;
  for (std::size_t k = 0; k < sum.size(); ++k) {
    p.cepstrumMean[k] = sum[k] / weights;
    // Rounding can take the variance of near-equal frames just under zero, hence the clamp before
    // the root.
    p.cepstrumSpread[k] = std::sqrt(std::max(0.0, squares[k] / weights - p.cepstrumMean[k] * p.cepstrumMean[k]));
  }
  p.centroidSlope = travel(centroids);
}

// The ends of the sound: how it starts and stops (a click is a step from
// silence, heard as a burst of highs), and how soon it swells to near its
// loudest.
void measureEdges(std::span<const float> x, SoundProfile& p) {
  if (x.empty()) return;
  p.edgeDb = 20.0 * std::log10(std::max(double(std::max(std::fabs(x.front()), std::fabs(x.back()))), 1e-10));
  constexpr std::size_t kEdge = 96;      // 2 ms
  constexpr std::size_t kAfter = 960;    // the 20 ms it is heard against
  constexpr std::size_t kWindow = 240;   // 5 ms
  constexpr std::size_t kHop = 48;       // 1 ms
  dsp::Svf highs;
  highs.set(3000.0f, 0.7071f);
  // Running sums with a leading zero: the energy of [from, to) is sums[to] - sums[from], so each
  // window costs two lookups whatever its length.
  std::vector<double> runningHighs(x.size() + 1, 0.0), running(x.size() + 1, 0.0);
  for (std::size_t i = 0; i < x.size(); ++i) {
    highs.run(x[i]);
    runningHighs[i + 1] = runningHighs[i] + double(highs.high) * highs.high;
    running[i + 1] = running[i] + double(x[i]) * x[i];
  }
  // Mean squares over [from, to), clipped to the sound.
  auto mean = [&](const std::vector<double>& sums, std::size_t from, std::size_t to) {
    // A range wholly past the end comes out empty and gives 0, which toDb reads as -200 dB.
    from = std::min(from, x.size()), to = std::min(to, x.size());
    return to > from ? (sums[to] - sums[from]) / double(to - from) : 0.0;
  };
  const std::size_t end = x.size(), edgeStart = end > kEdge ? end - kEdge : 0;
  p.startClickDb = toDb(mean(runningHighs, 0, kEdge)) - toDb(mean(runningHighs, kEdge, kEdge + kAfter));
  const double lastAll = mean(running, edgeStart, end);
  std::vector<double> windows;
  // The max grants a sound shorter than 5 ms one window, so the search for the loudest has
  // something to find; its missing samples count as silence.
  for (std::size_t at = 0; at + kWindow <= std::max(x.size(), kWindow); at += kHop)
    windows.push_back((running[std::min(at + kWindow, x.size())] - running[std::min(at, x.size())]) / double(kWindow));
  const double loudest = *std::max_element(windows.begin(), windows.end());
  const auto near = std::find_if(windows.begin(), windows.end(), [&](double w) { return w >= loudest * 0.01; });
  // Timed to the end of the window: the first window gives 5 ms, the eleventh (480 + 240) / 48000
  // = 15 ms. The loudest window passes its own test, so near always points at one.
  p.swellMs = (double(near - windows.begin()) * kHop + kWindow) / kRate * 1000.0;
  p.endDb = toDb(lastAll) - toDb(loudest);
}

// Takes a copy because it sorts, and `v` must not be empty. Ten values at q = 0.9 give index 9;
// four at 0.5 give index 2, the upper of the middle two.
double percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
}

// Pitch by autocorrelation at 8 kHz, 128 ms frames every 60 ms, 20..1000 Hz.
void measurePitch(std::span<const float> x, SoundProfile& p) {
  constexpr int kDown = 6;
  constexpr double kLowRate = kRate / kDown;
  // A lag of L samples at 8 kHz means 8000 / L Hz, so lags 8 to 400 span 1000 down to 20 Hz.
  constexpr std::size_t kFrame = kFft / 2, kHop = 480, kMinLag = 8, kMaxLag = 400;
  // A fourth-order Butterworth low-pass at 1.2 kHz before taking every sixth sample.
  dsp::Svf first, second;
  first.set(1200.0f, 0.5412f);
  second.set(1200.0f, 1.3066f);
  std::vector<float> low;
  low.reserve(x.size() / kDown + 1);
  for (std::size_t i = 0; i < x.size(); ++i) {
    first.run(x[i]);
    second.run(first.low);
    // The filters must run on every sample even though five in six are dropped; without them,
    // sound over 4 kHz would fold down and pass for pitch.
    if (i % kDown == 0) low.push_back(second.low);
  }
  if (low.size() < kFrame) low.resize(kFrame, 0.0f);

  struct Frame {
    double energy;
    double hz;  // 0: unvoiced
  };
  std::vector<Frame> frames;
  std::vector<Complex> buffer(kFft);
  for (std::size_t at = 0; at + kFrame <= low.size(); at += kHop) {
    double mean = 0.0, energy = 0.0;
    // A constant offset would match itself at every lag and drown the pitch, so each frame loses
    // its mean.
    for (std::size_t i = 0; i < kFrame; ++i) mean += low[at + i];
    mean /= kFrame;
    for (std::size_t i = 0; i < kFrame; ++i) energy += (low[at + i] - mean) * (low[at + i] - mean);
    // Near silence has no pitch, and its tiny numbers would make the FFT crawl.
    if (energy < 1e-10) {
      frames.push_back({energy, 0.0});
      continue;
    }
    // The upper half stays zero, so the circular correlation does not wrap the frame's end onto
    // its start.
    std::fill(buffer.begin(), buffer.end(), Complex(0.0f, 0.0f));
    for (std::size_t i = 0; i < kFrame; ++i) buffer[i] = float(low[at + i] - mean);
    fft(buffer, false);
    // The inverse transform of the power spectrum is the autocorrelation, so one pass each way
    // replaces a sum for every lag.
    for (Complex& c : buffer) c = Complex(std::max(std::norm(c), 1e-30f), 0.0f);
    fft(buffer, true);
    const double r0 = buffer[0].real();
    Frame f{r0, 0.0};
    if (r0 > 0.0) {
      // Fewer samples overlap as the lag grows, 624 of 1024 at lag 400, so r scales up by 1.64
      // there to keep long periods comparable with short ones.
      auto r = [&](std::size_t lag) { return buffer[lag].real() / r0 * double(kFrame) / double(kFrame - lag); };
      double best = 0.0;
      for (std::size_t lag = kMinLag; lag <= kMaxLag; ++lag) best = std::max(best, r(lag));
      // Takes the shortest lag that peaks within 90% of the best, not the best itself: a 200 Hz
      // tone matches at lags 40, 80 and 120 alike, and only 40 is its period. A best under 0.45
      // leaves the frame unvoiced.
      for (std::size_t lag = kMinLag; lag < kMaxLag && best >= 0.45; ++lag) {
        if (r(lag) < 0.9 * best || r(lag) < r(lag - 1) || r(lag) < r(lag + 1)) continue;
        const double a = r(lag - 1), b = r(lag), c = r(lag + 1);
        // Fits a parabola through the peak and its neighbours: 0.8, 1.0, 0.9 gives -0.1 / -0.6 =
        // 0.17, so lag 40 becomes 40.17. The 1e-12 keeps a flat top from dividing by zero.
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
    // Transformed frames carry the FFT's factor of 2048 in their energy, near-silent ones do not.
    // Once any frame has been transformed this threshold is about 2e-10 or more, above the 1e-10
    // limit of the near-silent, so those drop out.
    if (f.energy < loudest * 1e-3) continue;
    ++sounding;
    if (f.hz > 0.0) octaves.push_back(std::log2(f.hz));
  }
  p.voicing = sounding ? double(octaves.size()) / sounding : 0.0;
  if (octaves.empty()) return;
  p.pitchHz = std::exp2(percentile(octaves, 0.5));
  p.pitchLowHz = std::exp2(percentile(octaves, 0.1));
  p.pitchHighHz = std::exp2(percentile(octaves, 0.9));
  // Thirds of the voiced frames, not of the sound's length. With a single voiced frame both thirds
  // are that frame and the slope is 0.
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
  // base() of the reverse iterator is one past the last sounding step, so quiet steps between the
  // two ends stay in. The loudest step always qualifies, so the span is never empty, as percentile
  // needs.
  const auto last = std::find_if(levels.rbegin(), levels.rend(), isSounding).base();
  const std::vector<double> span(first, last);
  const double median = percentile(span, 0.5);
  const auto broken = std::count_if(span.begin(), span.end(), [&](double db) { return db < median - 15.0; });
  p.gaps = double(broken) / double(span.size());
  double energy = 0.0, moment = 0.0;
  for (std::size_t i = 0; i < span.size(); ++i) {
    const double power = std::pow(10.0, span[i] / 10.0);
    energy += power;
    // Half a step is added to count from each step's centre: four equal steps give 8 / 4 / 4 =
    // 0.5, the exact middle.
    moment += (double(i) + 0.5) * power;
  }
  p.middle = moment / energy / double(span.size());
  double sum = 0.0, squares = 0.0;
  for (double db : span) {
    sum += db;
    squares += db * db;
  }
  const double mean = sum / double(span.size());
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
  // If no sample passes the threshold, onset is the end and onsetMs is the sound's whole length.
  const auto onset = std::find_if(x.begin(), x.end(), [](float s) { return std::fabs(s) > 0.01f; });
  p.onsetMs = double(onset - x.begin()) / kRate * 1000.0;
  measureEdges(x, p);
  measureSpectrum(x, p);
  measurePitch(x, p);
  measureGaps(x, p);
  return p;
}

// The order of figures must stay the same for every point, since a scale is matched to them by
// index, and their number must equal kCharacterFeatures: 12 + 12 + 3 = 27.
CharacterPoint characterOf(const SoundProfile& p) {
  CharacterPoint point{};
  std::size_t i = 0;
  for (double c : p.cepstrumMean) point[i++] = c;
  for (double c : p.cepstrumSpread) point[i++] = c;
  // In octaves, doubling the length moves a sound equally far whether short or long; the floor of
  // 1 ms keeps the logarithm finite.
  point[i++] = std::log2(std::max(p.seconds, 1e-3));
  point[i++] = p.sway;
  point[i++] = p.centroidSlope;
  return point;
}

CharacterScale scaleOver(std::span<const SoundProfile> set) {
  CharacterScale scale;
  // The default scale has middle 0 and spread 1, which leaves points as they are.
  if (set.empty()) return scale;
  CharacterPoint sum{}, squares{};
  for (const SoundProfile& p : set) {
    const CharacterPoint x = characterOf(p);
    for (std::size_t f = 0; f < x.size(); ++f) sum[f] += x[f], squares[f] += x[f] * x[f];
  }
  const double n = double(set.size());
  for (std::size_t f = 0; f < sum.size(); ++f) {
    scale.middle[f] = sum[f] / n;
    // A figure the whole set shares tells no two of them apart.
    scale.spread[f] = std::max(1e-6, std::sqrt(std::max(0.0, squares[f] / n - scale.middle[f] * scale.middle[f])));
  }
  return scale;
}

// The spread is never under 1e-6 in a scale from scaleOver, so this division is defined.
CharacterPoint standardised(const SoundProfile& p, const CharacterScale& scale) {
  CharacterPoint x = characterOf(p);
  for (std::size_t f = 0; f < x.size(); ++f) x[f] = (x[f] - scale.middle[f]) / scale.spread[f];
  return x;
}

double soundDistance(const SoundProfile& a, const SoundProfile& b, const CharacterScale& scale) {
  const CharacterPoint x = standardised(a, scale), y = standardised(b, scale);
  double d = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) d += (x[i] - y[i]) * (x[i] - y[i]);
  // Dividing by the number of figures keeps the distance from growing with it: a gap of 3 units in
  // one figure alone gives the root of 9 / 27, about 0.58.
  return std::sqrt(d / double(x.size()));
}

} // namespace gg
