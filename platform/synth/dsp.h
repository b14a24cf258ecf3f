#pragma once
// Small signal-processing parts shared by the synthesizers. Each is a plain
// value with its state inside, so a sound renders the same every time.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace gg::dsp {

inline constexpr float kRate = 48000.0f;
inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// White noise from a seed (xorshift32).
struct Noise {
  explicit Noise(uint32_t seed) : state(seed * 2654435761u ^ 0x9e3779b9u) {
    if (state == 0) state = 1;
  }
  uint32_t bits() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  // Uniform in [0, 1).
  float unit() { return float(bits() >> 8) * (1.0f / 16777216.0f); }
  // Uniform in [-1, 1).
  float next() { return unit() * 2.0f - 1.0f; }
  float range(float a, float b) { return a + (b - a) * unit(); }
  uint32_t state;
};

// A one-pole low-pass; `coefficient` from cutoff().
struct OnePole {
  static float cutoff(float hz, float rate = kRate) { return 1.0f - std::exp(-kTwoPi * hz / rate); }
  float coefficient = 1.0f;
  float z = 0.0f;
  float lowpass(float x) { return z += (x - z) * coefficient; }
};

// A state-variable filter (trapezoidal), stable while its cutoff sweeps.
struct Svf {
  void set(float hz, float q, float rate = kRate) {
    const float g = std::tan(std::numbers::pi_v<float> * std::min(hz, 0.45f * rate) / rate);
    k = 1.0f / q;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  // Runs one sample; afterwards low, band and high hold the three outputs.
  void run(float x) {
    const float v3 = x - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    low = v2;
    band = v1;
    high = x - k * v1 - v2;
  }
  float k = 1.0f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
  float ic1 = 0.0f, ic2 = 0.0f;
  float low = 0.0f, band = 0.0f, high = 0.0f;
};

// Removes the constant offset a one-sided flow leaves.
struct DcBlocker {
  float x1 = 0.0f, y1 = 0.0f;
  float run(float x) {
    y1 = x - x1 + 0.9974f * y1;  // about 20 Hz at 48 kHz
    x1 = x;
    return y1;
  }
};

// The step correction that takes the aliasing out of a naive saw or square.
inline float polyBlep(float phase, float step) {
  if (phase < step) {
    const float t = phase / step;
    return t + t - t * t - 1.0f;
  }
  if (phase > 1.0f - step) {
    const float t = (phase - 1.0f) / step;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// A sine from a table, for oscillators that run on a phase accumulator:
// `turns` is the phase in whole cycles, 0..1 (a little outside is fine).
struct SineTable {
  static constexpr int kSize = 2048;
  std::array<float, kSize + 1> values{};
  SineTable() {
    for (int i = 0; i <= kSize; ++i) values[std::size_t(i)] = std::sin(kTwoPi * float(i) / float(kSize));
  }
  float operator()(float turns) const {
    const float at = (turns - std::floor(turns)) * float(kSize);
    const int i = std::min(int(at), kSize - 1);
    const float frac = at - float(i);
    return values[std::size_t(i)] + (values[std::size_t(i) + 1] - values[std::size_t(i)]) * frac;
  }
};
inline const SineTable sine;

inline float smoothstep(float x) {
  x = std::fmin(std::fmax(x, 0.0f), 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

} // namespace gg::dsp
