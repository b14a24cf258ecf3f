// How the whole designed set plays on a phone: every sound about as loud as
// every other through a small speaker, clean, heard at once, and each one
// unlike its neighbours on the same screen. Prints the figures of every sound
// and the set's spread, so a change of the recipes shows what it did.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "platform/synth/loudness.h"
#include "platform/synth/peak_limiter.h"
#include "platform/synth/sound_profile.h"
#include "platform/synth/true_peak.h"
#include "shell/sounds/sound_library.h"

namespace gg {
namespace {

// What the set is held to.
constexpr double kPhoneSpread = 3.0;       // LU between the 5th and 95th percentile, through a phone
constexpr double kFullRangeSpread = 6.0;   // the same on a full-range speaker
constexpr double kMostDc = -60.0;          // dBFS
constexpr double kMostTruePeak = -1.0;     // dBTP
constexpr double kLatestOnset = 30.0;      // ms to the first sample over -40 dBFS
constexpr double kNearestNeighbour = 0.4;  // the closest two sounds of one screen (see soundDistance)

struct Measured {
  std::string name;
  int screen = 0;  // sounds heard side by side share a screen: the soundboard, a bank, the prank; -1 none
  SoundProfile profile;
  double nearest = 1e9;
  std::string nearestName;
};

int screenOf(int index) {
  using L = CatalogueLayout;
  if (index < L::kBankFirst) return 0;
  if (index < L::kPrankFirst) return 1 + (index - L::kBankFirst) / L::kBank;
  if (index < L::kVoiceFirst) return 1 + L::kCharacters;
  return -1;
}

double percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[std::size_t(std::lround(q * double(v.size() - 1)))];
}

std::vector<Measured> measureSet() {
  const SoundLibrary& library = sounds();
  std::vector<Measured> set;
  for (int i = 0; i < library.count(); ++i) {
    const ClipRef clip = library.at(i);
    std::vector<float> samples(clip->samples.size());
    for (std::size_t n = 0; n < samples.size(); ++n) samples[n] = clip->at(n);
    set.push_back({library.recipe(i).name, screenOf(i), profileSound(samples), 1e9, {}});
  }
  for (Measured& a : set) {
    for (const Measured& b : set) {
      if (&a == &b || a.screen < 0 || a.screen != b.screen) continue;
      const double d = soundDistance(a.profile, b.profile);
      if (d < a.nearest) {
        a.nearest = d;
        a.nearestName = b.name;
      }
    }
  }
  return set;
}

void print(const std::vector<Measured>& set) {
  std::printf("%-26s %6s %6s %5s %6s %6s %5s %6s %4s %6s %4s %4s %5s %5s  %s\n", "sound", "LUFS", "phone", "loss",
              "dBTP", "DC", "onset", "centre", "<300", "pitch", "vce", "gaps", "secs", "near", "nearest");
  for (const Measured& m : set) {
    const SoundProfile& p = m.profile;
    std::printf("%-26.26s %6.1f %6.1f %5.1f %6.2f %6.1f %5.1f %6.0f %4.0f %6.0f %4.2f %4.2f %5.2f %5.2f  %s\n",
                m.name.c_str(), p.fullLufs, p.phoneLufs, p.fullLufs - p.phoneLufs, p.truePeakDb, p.dcDb, p.onsetMs,
                p.centroidHz, 100.0 * p.below300, p.pitchHz, p.voicing, p.gaps, p.seconds,
                m.screen >= 0 ? m.nearest : 0.0, m.nearestName.c_str());
  }
}

// What a name promises: the tiny one short and high, the squeaks high, the
// rumbles low (and, by the spread, as audible as the rest).
struct Promise {
  const char* name;
  double mostSeconds;
  double lowestPitch;   // Hz; 0: any
  double highestPitch;  // Hz; 0: any
};
constexpr Promise kPromises[] = {
    {"Tiny Toot", 0.4, 200.0, 0.0},          {"Squeaky Sneaker", 1.0, 400.0, 0.0},
    {"Squeaky Hinge", 2.0, 300.0, 0.0},      {"Mouse in Trouble", 1.0, 400.0, 0.0},
    {"Thunder Down Under", 10.0, 0.0, 80.0}, {"Little Thunder", 10.0, 0.0, 80.0},
    {"Earthquake", 10.0, 0.0, 80.0},         {"Avalanche", 10.0, 0.0, 80.0},
};

void checkPromises(const std::vector<Measured>& set) {
  for (const Promise& promise : kPromises) {
    const auto sound = std::find_if(set.begin(), set.end(), [&](const Measured& m) { return m.name == promise.name; });
    ASSERT_NE(sound, set.end()) << promise.name;
    const SoundProfile& p = sound->profile;
    EXPECT_LE(p.seconds, promise.mostSeconds) << promise.name;
    if (promise.lowestPitch > 0.0) {
      EXPECT_GE(p.pitchHz, promise.lowestPitch) << promise.name;
    }
    if (promise.highestPitch > 0.0) {
      EXPECT_LE(p.pitchHz, promise.highestPitch) << promise.name;
    }
  }
}

TEST(SoundChecks, TheWholeSetPlaysEvenlyAndCleanOnAPhone) {
  const std::vector<Measured> set = measureSet();
  print(set);
  std::vector<double> full, phone;
  for (const Measured& m : set) {
    full.push_back(m.profile.fullLufs);
    phone.push_back(m.profile.phoneLufs);
  }
  const double fullSpread = percentile(full, 0.95) - percentile(full, 0.05);
  const double phoneSpread = percentile(phone, 0.95) - percentile(phone, 0.05);
  std::printf("spread 5..95 %%: full range %.1f LU, phone %.1f LU\n", fullSpread, phoneSpread);
  EXPECT_LE(phoneSpread, kPhoneSpread);
  EXPECT_LE(fullSpread, kFullRangeSpread);
  for (const Measured& m : set) {
    EXPECT_LT(m.profile.dcDb, kMostDc) << m.name;
    EXPECT_LE(m.profile.truePeakDb, kMostTruePeak) << m.name;
    EXPECT_LE(m.profile.onsetMs, kLatestOnset) << m.name;
    if (m.screen >= 0) {
      EXPECT_GE(m.nearest, kNearestNeighbour) << m.name << " sounds like " << m.nearestName;
    }
  }
  checkPromises(set);
}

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
  // A sound is no distance from itself; twice as long is one step away.
  const SoundProfile second = profileSound(tone(300.0, 1.0, 0.5f));
  EXPECT_NEAR(soundDistance(second, second), 0.0, 1e-9);
  EXPECT_NEAR(soundDistance(second, profileSound(tone(300.0, 2.0, 0.5f))), 1.0, 0.15);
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
