#include "platform/synth/babble_voice.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/synth/dsp.h"

namespace gg {
namespace {

using dsp::kRate;
using dsp::kTwoPi;

// Formant frequencies of five vowels, Hz: a, e, i, o, u.
constexpr std::array<std::array<float, 3>, 5> kVowels{{
    {730.0f, 1090.0f, 2440.0f},
    {530.0f, 1840.0f, 2480.0f},
    {270.0f, 2290.0f, 3010.0f},
    {570.0f, 840.0f, 2410.0f},
    {300.0f, 870.0f, 2240.0f},
}};
constexpr std::array<float, 3> kFormantGain{1.0f, 0.6f, 0.3f};

struct Syllable {
  int start = 0;
  int frames = 0;
  int vowel = 0;
  float pitch = 0.0f;
};

// Words of two to four syllables with short pauses, up to the end.
std::vector<Syllable> planTalk(const BabbleParams& p, dsp::Noise& noise) {
  std::vector<Syllable> plan;
  const int end = int((p.length - 0.05f) * kRate);
  int at = int(0.04f * kRate);
  while (at < end) {
    const int inWord = 2 + int(noise.unit() * 3.0f);
    for (int s = 0; s < inWord && at < end; ++s) {
      const int frames = std::min(end - at, int(kRate / p.syllables * noise.range(0.7f, 1.3f)));
      plan.push_back({at, frames, int(noise.unit() * 5.0f) % 5, p.pitch * (1.0f + p.swing * noise.next())});
      at += frames;
    }
    at += int(noise.range(0.05f, 0.14f) * kRate);
  }
  return plan;
}

} // namespace

std::vector<float> synthesizeBabble(const BabbleParams& p) {
  const int total = int(p.length * kRate);
  std::vector<float> out(std::size_t(std::max(total, 0)), 0.0f);
  dsp::Noise noise(p.seed);
  const std::vector<Syllable> plan = planTalk(p, noise);

  std::array<dsp::Svf, 3> formant{};
  std::array<float, 3> formantHz = kVowels[0];
  dsp::Svf puff;
  puff.set(4200.0f, 1.0f);
  dsp::DcBlocker dc;
  float phase = 0.0f;
  bool oddCycle = false;
  float hz = p.pitch;
  std::size_t current = 0;

  for (int n = 0; n < total; ++n) {
    while (current + 1 < plan.size() && n >= plan[current + 1].start) ++current;
    float level = 0.0f;
    float consonant = 0.0f;
    if (!plan.empty()) {
      const Syllable& s = plan[current];
      const float u = float(n - s.start) / float(std::max(s.frames, 1));
      if (u >= 0.0f && u < 1.0f) {
        level = std::sqrt(std::sin(std::numbers::pi_v<float> * u));
        consonant = std::max(0.0f, 1.0f - float(n - s.start) / (0.018f * kRate));
      }
      // Pitch and vowels glide to the syllable's targets.
      hz += (s.pitch * (1.0f - 0.08f * u) - hz) * 0.002f;
      for (int f = 0; f < 3; ++f) formantHz[std::size_t(f)] += (kVowels[std::size_t(s.vowel)][std::size_t(f)] * p.formants - formantHz[std::size_t(f)]) * 0.003f;
    }
    if (n % 32 == 0)
      for (int f = 0; f < 3; ++f) formant[std::size_t(f)].set(formantHz[std::size_t(f)], 6.0f + 2.0f * float(f));

    const float vibrato = 1.0f + 0.015f * std::sin(kTwoPi * 5.5f * float(n) / kRate);
    const float step = hz * vibrato / kRate;
    float source = 2.0f * phase - 1.0f - dsp::polyBlep(phase, step);
    // Growl: every other cycle weaker, a rough undertone an octave down.
    if (oddCycle) source *= 1.0f - p.growl;
    phase += step;
    if (phase >= 1.0f) {
      phase -= 1.0f;
      oddCycle = !oddCycle;
    }
    source += noise.next() * p.breath;

    float voiced = 0.0f;
    for (int f = 0; f < 3; ++f) {
      formant[std::size_t(f)].run(source);
      voiced += formant[std::size_t(f)].band * kFormantGain[std::size_t(f)];
    }
    puff.run(noise.next());
    out[std::size_t(n)] = dc.run(level * voiced + consonant * puff.band * 0.6f);
  }
  return out;
}

} // namespace gg
