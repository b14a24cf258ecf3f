#include "platform/synth/effect_voice.h"

#include <algorithm>
#include <cmath>

#include "platform/synth/dsp.h"

namespace gg {
namespace {

using dsp::kRate;
using dsp::kTwoPi;

constexpr int kFilterEvery = 16;  // samples between filter retunes on a sweep

void renderLayer(const ToneLayer& layer, dsp::Noise& noise, std::vector<float>& out) {
  const int first = int(layer.start * kRate);
  const int frames = int(layer.length * kRate);
  if (frames <= 0) return;
  const float logRatio = std::log(std::max(layer.pitchEnd, 1.0f) / std::max(layer.pitchStart, 1.0f));
  const float releaseFrames = 0.005f * kRate;
  dsp::Svf noiseFilter, extra;
  if (layer.lowpassHz > 0.0f) extra.set(layer.lowpassHz, 0.7f);
  float phase = 0.0f;

  for (int i = 0; i < frames; ++i) {
    const float t = float(i) / kRate;
    float hz = layer.pitchStart * std::exp(logRatio * float(i) / float(frames));
    if (layer.vibrato != 0.0f) hz *= std::exp2(layer.vibrato / 12.0f * std::sin(kTwoPi * layer.vibratoHz * t));
    const float step = std::min(hz / kRate, 0.45f);

    float level = std::min(1.0f, t / std::max(layer.attack, 1e-4f));
    if (layer.decay > 0.0f) level *= std::exp(-t / layer.decay);
    level *= std::min(1.0f, float(frames - i) / releaseFrames);

    float s = 0.0f;
    switch (layer.wave) {
    case Wave::Sine: s = std::sin(kTwoPi * phase); break;
    case Wave::Triangle: s = 4.0f * std::fabs(phase - 0.5f) - 1.0f; break;
    case Wave::Saw: s = 2.0f * phase - 1.0f - dsp::polyBlep(phase, step); break;
    case Wave::Square: {
      const float half = phase + 0.5f - std::floor(phase + 0.5f);
      s = (phase < 0.5f ? 1.0f : -1.0f) + dsp::polyBlep(phase, step) - dsp::polyBlep(half, step);
      break;
    }
    case Wave::Noise:
    case Wave::Hiss:
      if (i % kFilterEvery == 0) noiseFilter.set(hz, layer.q);
      noiseFilter.run(noise.next());
      s = layer.wave == Wave::Noise ? noiseFilter.low : noiseFilter.band;
      break;
    }
    if (layer.lowpassHz > 0.0f) {
      extra.run(s);
      s = extra.low;
    }
    out[std::size_t(first + i)] += layer.gain * level * s;
    phase += step;
    phase -= std::floor(phase);
  }
}

} // namespace

std::vector<float> synthesizeEffect(std::span<const ToneLayer> layers, uint32_t seed) {
  int total = 0;
  for (const ToneLayer& layer : layers) total = std::max(total, int(layer.start * kRate) + int(layer.length * kRate));
  std::vector<float> out(std::size_t(total), 0.0f);
  dsp::Noise noise(seed);
  for (const ToneLayer& layer : layers) renderLayer(layer, noise, out);
  return out;
}

} // namespace gg
