// The parts that check the sound set and finish every sound: the measures,
// read on sounds whose figures are known, the peak limiter, and the tunes'
// endings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/synth/fart_model.h"
#include "platform/synth/loudness.h"
#include "platform/synth/peak_limiter.h"
#include "platform/synth/sound_profile.h"
#include "platform/synth/true_peak.h"
#include "shell/sounds/sound_catalogue.h"

namespace gg {
namespace {

// Every tune ends on a held note that rings out: no new note or stray tick
// in its last half second, and it fades away instead of stopping dead.
TEST(SoundChecks, EveryTuneRingsOutAtTheEnd) {
  for (int i = 0; i < CatalogueLayout::kMenuMusic; ++i) {
    const SoundRecipe& tune = soundCatalogue()[std::size_t(CatalogueLayout::kMenuMusicFirst + i)];
    const std::vector<int16_t> samples = renderSound(tune);
    constexpr std::size_t kStep = 480;  // 10 ms
    std::vector<double> levels;
    for (std::size_t at = samples.size() - 100 * kStep; at + kStep <= samples.size(); at += kStep) {
      double sum = 0.0;
      for (std::size_t n = at; n < at + kStep; ++n) sum += double(samples[n]) * samples[n];
      levels.push_back(10.0 * std::log10(sum / kStep + 1e-9));
    }
    const double loudest = *std::max_element(levels.begin(), levels.end());
    EXPECT_LT(levels.back(), loudest - 30.0) << tune.name << " stops dead";
    for (std::size_t k = levels.size() - 50; k < levels.size(); ++k)
      EXPECT_LT(levels[k], levels[k - 1] + 3.0) << tune.name << ": something starts " << (levels.size() - k) * 10 << " ms before the end";
  }
}

// The measures themselves, on sounds whose figures are known.
TEST(SoundChecks, TheMeasuresReadKnownSounds) {
  auto tone = [](double hz, double seconds, float level) {
    std::vector<float> x(std::size_t(seconds * 48000.0));
    for (std::size_t n = 0; n < x.size(); ++n) x[n] = level * float(std::sin(2.0 * std::numbers::pi * hz * double(n) / 48000.0));
    return x;
  };
  // A 1 kHz sine at full scale reads -3 LUFS; a phone takes half a decibel
  // off it (a second-order high-pass at 600 Hz), and some 30 dB off 100 Hz.
  const SoundProfile kilo = profileSound(tone(1000.0, 2.0, 1.0f));
  EXPECT_NEAR(kilo.fullLufs, -3.0, 0.1);
  EXPECT_NEAR(kilo.phoneLufs, -3.0 - 10.0 * std::log10(1.0 + std::pow(0.6, 4.0)), 0.1);
  EXPECT_NEAR(kilo.pitchHz, 1000.0, 50.0);
  EXPECT_NEAR(kilo.centroidHz, 1000.0, 30.0);
  EXPECT_GT(kilo.voicing, 0.9);
  EXPECT_NEAR(kilo.gaps, 0.0, 0.01);
  const SoundProfile hundred = profileSound(tone(100.0, 2.0, 1.0f));
  EXPECT_LT(hundred.phoneLufs, hundred.fullLufs - 25.0);
  EXPECT_GT(hundred.below300, 0.99);
  EXPECT_NEAR(hundred.pitchHz, 100.0, 2.0);
  // A sine at a quarter of the rate, sampled off its crests, peaks 3 dB over its samples.
  std::vector<float> between(4800);
  for (std::size_t n = 0; n < between.size(); ++n) between[n] = 0.5f * float(std::sin(std::numbers::pi / 2.0 * (double(n) + 0.5)));
  EXPECT_NEAR(truePeak(between), 0.5f, 0.02f);
  // The same tone broken up every other 50 ms: half of it is gaps.
  std::vector<float> broken = tone(300.0, 2.0, 0.5f);
  for (std::size_t n = 0; n < broken.size(); ++n)
    if ((n / 2400) % 2) broken[n] = 0.0f;
  EXPECT_NEAR(profileSound(broken).gaps, 0.5, 0.05);
  // A sound is no distance from itself; in units of an octave of length and
  // a decibel of everything else, twice as long differs in about one of the
  // figures by one step, as the tone's colour is the same all along.
  const SoundProfile second = profileSound(tone(300.0, 1.0, 0.5f));
  const CharacterScale units;
  EXPECT_NEAR(soundDistance(second, second, units), 0.0, 1e-9);
  EXPECT_NEAR(soundDistance(second, profileSound(tone(300.0, 2.0, 0.5f)), units), 1.0 / std::sqrt(double(kCharacterFeatures)), 0.08);
  // Brighter is further than longer: a tone three octaves up.
  EXPECT_GT(soundDistance(second, profileSound(tone(2400.0, 1.0, 0.5f)), units), 1.0);
}

// Asked lower, the lips buzz lower, however low the ask, and never under
// the floor where a buzz breaks into clicks; above twice the floor, as asked.
TEST(SoundChecks, ALowerFartIsAlwaysLower) {
  float previous = 1e9f;
  for (const float asked : {400.0f, 90.0f, 50.0f, 45.0f, 40.0f, 35.0f, 31.5f, 30.0f, 20.0f, 10.0f, 1.0f}) {
    const float hz = buzzPitch(asked);
    EXPECT_LT(hz, previous) << asked << " Hz asked";
    EXPECT_GE(hz, kLowestPitch) << asked << " Hz asked";
    if (asked >= 2.0f * kLowestPitch) {
      EXPECT_FLOAT_EQ(hz, asked);
    }
    previous = hz;
  }
}

// The limiter holds a loud, lopsided sound under the ceiling between its
// samples too, leaves no offset, and leaves a quiet sound as it is.
TEST(SoundChecks, TheLimiterHoldsTruePeaksAndTakesOutTheOffset) {
  std::vector<float> loud(48000);
  for (std::size_t n = 0; n < loud.size(); ++n) {
    const double t = double(n) / 48000.0, swell = std::sin(std::numbers::pi * t);
    loud[n] = float(swell * (0.4 * swell + 1.6 * std::sin(2.0 * std::numbers::pi * 11025.0 * t)));
  }
  limitPeaks(loud, 0.89f);
  EXPECT_LE(truePeak(loud), 0.89f);
  double sum = 0.0;
  for (float s : loud) sum += s;
  EXPECT_LT(std::fabs(sum) / double(loud.size()), 1e-3);
  EXPECT_GT(*std::max_element(loud.begin(), loud.end()), 0.7f) << "held to the ceiling, not far under it";

  std::vector<float> quiet(48000);
  for (std::size_t n = 0; n < quiet.size(); ++n) quiet[n] = 0.2f * float(std::sin(2.0 * std::numbers::pi * 440.0 * double(n) / 48000.0));
  const std::vector<float> before = quiet;
  limitPeaks(quiet, 0.89f);
  for (std::size_t n = 1000; n < quiet.size(); n += 997) EXPECT_NEAR(quiet[n], before[n], 0.01f);
}

} // namespace
} // namespace gg
