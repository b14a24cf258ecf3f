/*
 * Mixes layers of oscillators and filtered noise into one mono buffer. synthesizeEffect sizes the
 * buffer to the latest layer end, then renderLayer adds each layer in turn, its swept pitch
 * driving either the oscillator or the noise filter. All layers draw on one noise generator, so
 * reordering noisy layers changes their samples even with the same seed.
 */
#include "platform/synth/effect_voice.h"

#include <algorithm>
#include <cmath>

#include "platform/synth/dsp.h"

namespace gg {
namespace {

using dsp::kRate;
using dsp::kTwoPi;

constexpr int kControl = 16;  // samples between updates of the pitch and the noise filters

void renderLayer(const ToneLayer& layer, dsp::Noise& noise, std::vector<float>& out) {
  const int first = int(layer.start * kRate);
  const int frames = int(layer.length * kRate);
  if (frames <= 0) return;
  const float logRatio = std::log(std::max(layer.pitchEnd, 1.0f) / std::max(layer.pitchStart, 1.0f));
  const float releaseFrames = std::max(layer.release, 0.001f) * kRate;
  const float attackFrames = std::max(layer.attack, 1e-4f) * kRate;
  const float decayStep = layer.decay > 0.0f ? std::exp(-1.0f / (layer.decay * kRate)) : 1.0f;
  const bool noisy = layer.wave == Wave::Noise || layer.wave == Wave::Hiss;
  dsp::Svf noiseFilter, extra;
  if (layer.lowpassHz > 0.0f) extra.set(layer.lowpassHz, 0.7f);
  float phase = 0.0f, step = 0.0f, decayed = 1.0f;

  for (int i = 0; i < frames; ++i) {
    // This holds at i = 0, so step and the noise filter are set before their first use.
    if (i % kControl == 0) {
      float hz = layer.pitchStart * std::exp(logRatio * float(i) / float(frames));
      if (layer.vibrato != 0.0f)
        hz *= std::exp2(layer.vibrato / 12.0f * dsp::sine(layer.vibratoHz * float(i) / kRate));
      // The cap stays under half the sample rate, and a step below 1 lets a single subtraction
      // wrap the phase.
      step = std::min(hz / kRate, 0.45f);
      if (noisy) noiseFilter.set(hz, layer.q);
    }
    // The attack factor starts at 0; the release factor ends at 1 / releaseFrames, about 1/240 for
    // 0.005 s.
    const float level = std::min(1.0f, float(i) / attackFrames) * decayed * std::min(1.0f, float(frames - i) / releaseFrames);
    decayed *= decayStep;

    float s = 0.0f;
    switch (layer.wave) {
    case Wave::Sine: s = dsp::sine(phase); break;
    case Wave::Triangle: s = 4.0f * std::fabs(phase - 0.5f) - 1.0f; break;
    case Wave::Saw: s = 2.0f * phase - 1.0f - dsp::polyBlep(phase, step); break;
    case Wave::Square: {
      // The falling edge is at phase 0.5; shifting by half a cycle moves it to 0, where polyBlep
      // expects a jump.
      const float half = phase < 0.5f ? phase + 0.5f : phase - 0.5f;
      s = (phase < 0.5f ? 1.0f : -1.0f) + dsp::polyBlep(phase, step) - dsp::polyBlep(half, step);
      break;
    }
    case Wave::Noise:
    case Wave::Hiss:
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
    if (phase >= 1.0f) phase -= 1.0f;
  }
}

} // namespace

std::vector<float> synthesizeEffect(std::span<const ToneLayer> layers, uint32_t seed) {
  int total = 0;
  // Start and length are truncated separately, as in renderLayer, so its last index fits the
  // buffer.
  for (const ToneLayer& layer : layers) total = std::max(total, int(layer.start * kRate) + int(layer.length * kRate));
  std::vector<float> out(std::size_t(total), 0.0f);
  dsp::Noise noise(seed);
  for (const ToneLayer& layer : layers) renderLayer(layer, noise, out);
  return out;
}

} // namespace gg
