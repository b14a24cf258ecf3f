#include "platform/synth/babble_voice.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/synth/dsp.h"

namespace gg {
namespace {

using dsp::kRate;

// Formant frequencies of five vowels, Hz: a, e, i, o, u.
constexpr std::array<std::array<float, 3>, 5> kVowels{{
    {730.0f, 1090.0f, 2440.0f},
    {530.0f, 1840.0f, 2480.0f},
    {270.0f, 2290.0f, 3010.0f},
    {570.0f, 840.0f, 2410.0f},
    {300.0f, 870.0f, 2240.0f},
}};
constexpr std::array<float, 3> kFormantGain{1.0f, 0.6f, 0.3f};

// The noise that opens a syllable: a hiss, a hush, a puff, a tap, a soft
// fricative; each its own colour and length.
struct Consonant {
  float hz;       // centre of its noise band
  float q;
  float seconds;  // how long it lasts
  float gain;
};
constexpr std::array<Consonant, 5> kConsonants{{
    {6500.0f, 2.0f, 0.045f, 0.5f},  // s
    {2600.0f, 1.6f, 0.040f, 0.6f},  // sh
    {1100.0f, 0.8f, 0.012f, 0.9f},  // p, b
    {3800.0f, 1.0f, 0.010f, 0.8f},  // t, d
    {9000.0f, 0.7f, 0.030f, 0.35f}, // f
}};

struct Syllable {
  int start = 0;
  int frames = 0;
  int vowel = 0;
  int consonant = 0;
  float pitch = 0.0f;
};

// Words of two to four syllables with short pauses, up to the end.
std::vector<Syllable> planTalk(const BabbleParams& p, dsp::Noise& noise) {
  std::vector<Syllable> plan;
  const int end = int((p.length - 0.05f) * kRate);
  int at = int(0.01f * kRate);
  while (at < end) {
    const int inWord = 2 + int(noise.unit() * 3.0f);
    for (int s = 0; s < inWord && at < end; ++s) {
      const int frames = std::min(end - at, int(kRate / p.syllables * noise.range(0.7f, 1.3f)));
      const int vowel = int(noise.unit() * 5.0f) % 5;
      const int consonant = int(noise.unit() * float(kConsonants.size())) % int(kConsonants.size());
      plan.push_back({at, frames, vowel, consonant, p.pitch * (1.0f + p.swing * noise.next())});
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
  std::size_t puffFor = plan.size();  // the syllable the consonant filter is tuned to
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
      const Consonant& c = kConsonants[std::size_t(s.consonant)];
      if (puffFor != current) {
        puff.set(c.hz, c.q);
        puffFor = current;
      }
      const float u = float(n - s.start) / float(std::max(s.frames, 1));
      if (u >= 0.0f && u < 1.0f) {
        level = std::sqrt(dsp::sine(0.5f * u));
        consonant = c.gain * std::max(0.0f, 1.0f - float(n - s.start) / (c.seconds * kRate));
      }
      // Pitch and vowels glide to the syllable's targets.
      hz += (s.pitch * (1.0f - 0.08f * u) - hz) * 0.002f;
      for (int f = 0; f < 3; ++f) formantHz[std::size_t(f)] += (kVowels[std::size_t(s.vowel)][std::size_t(f)] * p.formants - formantHz[std::size_t(f)]) * 0.003f;
    }
    if (n % 32 == 0)
      for (int f = 0; f < 3; ++f) formant[std::size_t(f)].set(formantHz[std::size_t(f)], 6.0f + 2.0f * float(f));

    const float vibrato = 1.0f + 0.015f * dsp::sine(5.5f * float(n) / kRate);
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
    out[std::size_t(n)] = dc.run(level * voiced + consonant * puff.band * puff.k);
  }
  return out;
}

} // namespace gg
