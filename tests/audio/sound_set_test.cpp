// The designed sound set: complete, every sound different from every other,
// even in loudness on a phone, clean, and the same samples every time it is
// made.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/synth/loudness.h"
#include "platform/synth/sound_profile.h"
#include "shell/characters/roster.h"
#include "shell/sounds/sound_library.h"
#include "tests/case_names.h"
#include "tests/harness.h"

namespace gg {
namespace {

uint64_t fingerprint(const std::vector<int16_t>& samples) {
  uint64_t hash = 1469598103934665603ull;
  for (int16_t s : samples) hash = (hash ^ uint16_t(s)) * 1099511628211ull;
  return hash;
}

// The clip as it plays, full scale +-1.
std::vector<float> played(const Clip& clip) {
  std::vector<float> out(clip.samples.size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = clip.at(i);
  return out;
}

int cores() { return int(std::max(1u, std::thread::hardware_concurrency())); }

// Runs measure(i) for every sound of the set, spread over every core.
template <class Measure> auto eachSound(const SoundLibrary& library, Measure measure) {
  std::vector<decltype(measure(0))> results(std::size_t(library.count()));
  std::atomic<int> next{0};
  std::vector<std::jthread> workers;
  for (int w = 0; w < cores(); ++w)
    workers.emplace_back([&] {
      for (int i = next++; i < library.count(); i = next++) results[std::size_t(i)] = measure(i);
    });
  workers.clear();
  return results;
}

// The checks of the whole set make it once, on every core.
struct WholeSoundSet : ::testing::Test {
  static void SetUpTestSuite() { test::testSounds().prepareAll(cores()); }
};

// What the set is held to.
constexpr double kPhoneSpread = 3.0;       // LU between the 5th and 95th percentile, through a phone
constexpr double kFullRangeSpread = 6.0;   // the same on a full-range speaker
constexpr double kMostDc = -60.0;          // dBFS
constexpr double kMostTruePeak = -1.0;     // dBTP
constexpr double kLatestOnset = 30.0;      // ms to the first sample over -40 dBFS
constexpr double kLatestSwell = 30.0;      // ms until the sound is within 20 dB of its loudest
constexpr double kMostEdge = -60.0;        // dBFS: the first and last samples, a start and end from silence
constexpr double kMostStartClick = 0.0;    // dB of highs in the first 2 ms over the 20 ms after
constexpr double kMostEndLevel = -40.0;    // dB under its loudest in the last 2 ms: it has faded out
// The closest two sounds of one screen (see soundDistance, in the
// soundboard's units, where two of its sounds lie 1.2 apart in the middle).
constexpr double kNearestOnTheBoard = 0.5;
constexpr double kNearestInABank = 0.15;   // one character's voice in twenty shapes: close, never a copy
constexpr double kNearestPrank = 0.4;
constexpr double kVoiceSort = 0.98;        // share of the race farts sorted back to their character
constexpr double kLeastWeight = 0.02;      // a bank's middle share of energy under 300 Hz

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
  if (index < L::kVoiceFirst) return 1 + roster::kCount;
  return -1;
}

double percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[std::size_t(std::lround(q * double(v.size() - 1)))];
}

std::vector<SoundProfile> profilesOf(const std::vector<Measured>& set, int first, int count) {
  std::vector<SoundProfile> profiles;
  for (int i = first; i < first + count; ++i) profiles.push_back(set[std::size_t(i)].profile);
  return profiles;
}

// Every sound is compared with the others in the units of the soundboard's
// hundred, the widest range of farts the game has.
CharacterScale boardScale(const std::vector<Measured>& set) {
  return scaleOver(profilesOf(set, CatalogueLayout::kSoundboardFirst, CatalogueLayout::kSoundboard));
}

std::vector<Measured> measureSet() {
  const SoundLibrary& library = test::testSounds();
  std::vector<Measured> set = eachSound(library, [&](int i) {
    return Measured{library.recipe(i).name, screenOf(i), profileSound(played(*library.at(i))), 1e9, {}};
  });
  const CharacterScale scale = boardScale(set);
  for (Measured& a : set) {
    for (const Measured& b : set) {
      if (&a == &b || a.screen < 0 || a.screen != b.screen) continue;
      const double d = soundDistance(a.profile, b.profile, scale);
      if (d < a.nearest) {
        a.nearest = d;
        a.nearestName = b.name;
      }
    }
  }
  return set;
}

void print(const std::vector<Measured>& set) {
  std::printf("%-26s %6s %6s %5s %6s %6s %5s %5s %6s %5s %5s %6s %4s %4s %6s %4s %4s %5s %5s  %s\n", "sound", "LUFS",
              "phone", "loss", "dBTP", "DC", "onset", "-20dB", "edge", "click", "fade", "centre", "<300", "spkr",
              "pitch", "vce", "gaps", "secs", "near", "nearest");
  for (const Measured& m : set) {
    const SoundProfile& p = m.profile;
    std::printf("%-26.26s %6.1f %6.1f %5.1f %6.2f %6.1f %5.1f %5.1f %6.1f %5.1f %5.0f %6.0f %4.0f %4.0f %6.0f %4.2f %4.2f %5.2f %5.2f  %s\n",
                m.name.c_str(), p.fullLufs, p.phoneLufs, p.fullLufs - p.phoneLufs, p.truePeakDb, p.dcDb, p.onsetMs,
                p.swellMs, p.edgeDb, p.startClickDb, p.endDb, p.centroidHz, 100.0 * p.below300,
                100.0 * p.speakerBand, p.pitchHz, p.voicing, p.gaps, p.seconds, m.screen >= 0 ? m.nearest : 0.0,
                m.nearestName.c_str());
  }
}

// The soundboard's closest pairs and the middle distance between its sounds.
void printClosest(const std::vector<Measured>& set) {
  std::vector<std::pair<double, std::string>> pairs;
  std::vector<double> all;
  const CharacterScale scale = boardScale(set);
  for (int a = 0; a < CatalogueLayout::kSoundboard; ++a)
    for (int b = a + 1; b < CatalogueLayout::kSoundboard; ++b) {
      const double d = soundDistance(set[std::size_t(a)].profile, set[std::size_t(b)].profile, scale);
      all.push_back(d);
      pairs.push_back({d, set[std::size_t(a)].name + " / " + set[std::size_t(b)].name});
    }
  std::sort(pairs.begin(), pairs.end());
  std::printf("soundboard: median distance %.2f; closest:", percentile(all, 0.5));
  for (std::size_t i = 0; i < 8; ++i) std::printf("%s %s %.3f", i ? "," : "", pairs[i].second.c_str(), pairs[i].first);
  std::printf("\n");
}

// What a name promises: the tiny one short and high, the squeaks high, the
// rumbles low (and, by the spread, as audible as the rest), a bang one hit
// that dies away, a doorbell two notes falling, a blast or a drum carried
// where a phone plays.
struct Promise {
  const char* name;
  double mostSeconds = 10.0;
  double lowestPitch = 0.0;   // Hz; 0: any
  double highestPitch = 0.0;  // Hz; 0: any
  bool oneHit = false;        // short, unbroken, its weight at the front
  double leastFall = 0.0;     // octaves from its first notes to its last
  double leastSpeakerBand = 0.0;  // share of its energy between 600 Hz and 4 kHz
};
constexpr Promise kPromises[] = {
    {.name = "Tiny Toot", .mostSeconds = 0.4, .lowestPitch = 200.0},
    {.name = "Squeaky Sneaker", .mostSeconds = 1.0, .lowestPitch = 400.0},
    {.name = "Squeaky Hinge", .mostSeconds = 2.0, .lowestPitch = 300.0},
    {.name = "Mouse in Trouble", .mostSeconds = 1.0, .lowestPitch = 400.0},
    {.name = "Thunder Down Under", .highestPitch = 80.0},
    {.name = "Little Thunder", .highestPitch = 80.0},
    {.name = "Earthquake", .highestPitch = 80.0},
    {.name = "Avalanche", .highestPitch = 80.0},
    {.name = "Tyre Blowout", .mostSeconds = 0.8, .oneHit = true},
    {.name = "Slammed Door", .mostSeconds = 0.8, .oneHit = true},
    {.name = "Ding Dong", .mostSeconds = 1.0, .leastFall = 0.2},
    {.name = "Joke", .leastSpeakerBand = 0.4},
    {.name = "Explosion", .leastSpeakerBand = 0.4},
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
    if (promise.oneHit) {
      EXPECT_LE(p.gaps, 0.15) << promise.name << " is broken up";
      EXPECT_LE(p.middle, 0.35) << promise.name << " does not die away";
    }
    if (promise.leastFall > 0.0) {
      EXPECT_LE(p.pitchSlope, -promise.leastFall) << promise.name << " does not fall";
      EXPECT_GE(p.gaps, 0.1) << promise.name << " is not two notes";
    }
    EXPECT_GE(p.speakerBand, promise.leastSpeakerBand) << promise.name << " sits where a phone plays little";
  }
}

// How the whole set plays on a phone: every sound about as loud as every
// other through a small speaker, clean, heard at once, and each one unlike
// its neighbours on the same screen. Prints the figures of every sound and
// the set's spread, so a change of the recipes shows what it did.
TEST_F(WholeSoundSet, PlaysEvenlyAndCleanOnAPhone) {
  const std::vector<Measured> set = measureSet();
  print(set);
  printClosest(set);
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
    EXPECT_LE(m.profile.swellMs, kLatestSwell) << m.name;
    EXPECT_LE(m.profile.edgeDb, kMostEdge) << m.name << " starts or ends off zero";
    EXPECT_LE(m.profile.startClickDb, kMostStartClick) << m.name << " clicks as it starts";
    EXPECT_LE(m.profile.endDb, kMostEndLevel) << m.name << " is cut off";
    if (m.screen >= 0) {
      const double nearest = m.screen == 0 ? kNearestOnTheBoard : m.screen <= roster::kCount ? kNearestInABank : kNearestPrank;
      EXPECT_GE(m.nearest, nearest) << m.name << " sounds like " << m.nearestName;
    }
  }
  checkPromises(set);
}

// Each character's twenty race farts are heard as theirs: sorted back to
// their character by the nearest of the five banks' middles in character
// (see standardised, in the units of the hundred race farts), each fart
// left out of its own bank's middle, nearly every one lands home. Prints
// who is taken for whom.
TEST_F(WholeSoundSet, EachCharactersFartsSortBackToThem) {
  using L = CatalogueLayout;
  using Point = CharacterPoint;
  const SoundLibrary& library = test::testSounds();
  std::vector<SoundProfile> farts = eachSound(library, [&](int i) {
    return i >= L::kBankFirst && i < L::kPrankFirst ? profileSound(played(*library.at(i))) : SoundProfile{};
  });
  farts.erase(farts.begin() + L::kPrankFirst, farts.end());
  farts.erase(farts.begin(), farts.begin() + L::kBankFirst);
  const CharacterScale scale = scaleOver(farts);
  std::vector<Point> points;
  for (const SoundProfile& fart : farts) points.push_back(standardised(fart, scale));
  std::array<Point, roster::kCount> sums{};
  for (int c = 0; c < roster::kCount; ++c)
    for (int k = 0; k < L::kBank; ++k)
      for (std::size_t f = 0; f < sums[0].size(); ++f) sums[std::size_t(c)][f] += points[std::size_t(c * L::kBank + k)][f];
  std::array<std::array<int, roster::kCount>, roster::kCount> taken{};
  int home = 0;
  for (int c = 0; c < roster::kCount; ++c) {
    for (int k = 0; k < L::kBank; ++k) {
      const Point& fart = points[std::size_t(c * L::kBank + k)];
      int best = 0;
      double bestDistance = 1e30;
      for (int other = 0; other < roster::kCount; ++other) {
        const double count = other == c ? L::kBank - 1 : L::kBank;
        double d = 0.0;
        for (std::size_t f = 0; f < fart.size(); ++f) {
          const double middle = (sums[std::size_t(other)][f] - (other == c ? fart[f] : 0.0)) / count;
          d += (fart[f] - middle) * (fart[f] - middle);
        }
        if (d < bestDistance) bestDistance = d, best = other;
      }
      ++taken[std::size_t(c)][std::size_t(best)];
      home += best == c;
      if (best != c)
        std::printf("%s is taken for %s's\n", library.recipe(L::kBankFirst + c * L::kBank + k).name.c_str(),
                    library.recipe(L::kBankFirst + best * L::kBank).name.substr(0, 3).c_str());
    }
  }
  std::printf("race farts sorted to (rows: whose, columns: taken for)\n");
  for (int c = 0; c < roster::kCount; ++c) {
    std::printf("%-12s", library.recipe(L::kBankFirst + c * L::kBank).name.c_str());
    for (int n : taken[std::size_t(c)]) std::printf(" %3d", n);
    std::printf("\n");
  }
  const double share = double(home) / double(roster::kCount * L::kBank);
  std::printf("sorted home: %.0f %%\n", 100.0 * share);
  EXPECT_GE(share, kVoiceSort);
  // However light a voice, it is lips, not a whistle: some weight under 300 Hz.
  for (int c = 0; c < roster::kCount; ++c) {
    std::vector<double> weight;
    for (int k = 0; k < L::kBank; ++k) weight.push_back(farts[std::size_t(c * L::kBank + k)].below300);
    EXPECT_GE(percentile(weight, 0.5), kLeastWeight) << library.recipe(L::kBankFirst + c * L::kBank).name;
  }
}

TEST_F(WholeSoundSet, EverySoundIsThereAndDistinct) {
  const SoundLibrary& library = test::testSounds();
  std::set<uint64_t> prints;
  std::set<std::string> files;
  for (int i = 0; i < library.count(); ++i) {
    const ClipRef clip = library.at(i);
    ASSERT_TRUE(clip && !clip->samples.empty()) << library.recipe(i).name;
    EXPECT_TRUE(prints.insert(fingerprint(clip->samples)).second) << library.recipe(i).name << " repeats another sound";
    EXPECT_TRUE(files.insert(library.recipe(i).file).second) << library.recipe(i).file;
  }
}

TEST_F(WholeSoundSet, EvenLoudnessAndNoClipping) {
  const SoundLibrary& library = test::testSounds();
  struct Level {
    double phone = 0.0;
    double full = 0.0;
    float peak = 0.0f;
  };
  const std::vector<Level> levels = eachSound(library, [&](int i) {
    const std::vector<float> sound = played(*library.at(i));
    Level level{.phone = phoneLoudness(sound), .full = integratedLoudness(sound)};
    for (float s : sound) level.peak = std::max(level.peak, std::fabs(s));
    return level;
  });
  for (int i = 0; i < library.count(); ++i) {
    // Through a phone's speaker at the set's loudness, or a little under it
    // where the full-range ceiling or the peak limiter held the sound back.
    EXPECT_LE(levels[std::size_t(i)].phone, kSoundLoudness + 0.5) << library.recipe(i).name;
    EXPECT_GE(levels[std::size_t(i)].phone, kSoundLoudness - 4.0) << library.recipe(i).name;
    EXPECT_LE(levels[std::size_t(i)].full, kFullRangeLoudnessCeiling + 0.5) << library.recipe(i).name;
    // A peak on the ceiling may round half a step up when stored.
    EXPECT_LE(levels[std::size_t(i)].peak, kSoundCeiling + 0.5f / Clip::kFullScale) << library.recipe(i).name;
  }
}

TEST(SoundSet, TheScenesGetWhatTheyNeed) {
  const SoundLibrary& library = test::testSounds();
  std::set<std::string> names;
  for (int i = 0; i < SoundLibrary::kSoundboardCount; ++i) {
    const NamedSound sound = library.soundboard(i);
    EXPECT_FALSE(sound.name.empty());
    EXPECT_TRUE(names.insert(std::string(sound.name)).second) << "two soundboard buttons are called " << sound.name;
  }
  for (int character = 1; character <= 5; ++character) {
    // The select screen plays the voice from 1.5 s to 3.5 s.
    EXPECT_GE(library.voice(character)->length(), 3.5) << "character " << character;
    for (int i = 0; i < SoundLibrary::kBankSize; ++i) EXPECT_TRUE(library.bank(character, i));
  }
  EXPECT_FALSE(library.bank(0, 0)) << "no character picked yet: no bank";
  EXPECT_FALSE(library.voice(6));
  EXPECT_GE(SoundLibrary::kPrankCount, 10);
  EXPECT_TRUE(library.jailDoor() && library.explosion() && library.joke());
  EXPECT_FALSE(library.menuMusic().empty());
}

struct Sound {
  const char* what;
  int index;
};

class Determinism : public ::testing::TestWithParam<Sound> {};

// Made again on this thread, a sound matches the library's, made on another,
// bit for bit.
TEST_P(Determinism, SameParametersSameSamples) {
  const int index = GetParam().index;
  const SoundLibrary& library = test::testSounds();
  std::thread([&] { *library.at(index); }).join();
  const std::vector<int16_t> again = renderSound(library.recipe(index));
  EXPECT_EQ(again, library.at(index)->samples) << library.recipe(index).name;
}

INSTANTIATE_TEST_SUITE_P(OfEachKind, Determinism,
                         ::testing::Values(Sound{"soundboard fart", CatalogueLayout::kSoundboardFirst + 57},
                                           Sound{"bank fart", CatalogueLayout::kBankFirst + 45},
                                           Sound{"prank fart", CatalogueLayout::kPrankFirst},
                                           Sound{"voice", CatalogueLayout::kVoiceFirst + 4},
                                           Sound{"jail door", CatalogueLayout::kJailDoor},
                                           Sound{"explosion", CatalogueLayout::kExplosion},
                                           Sound{"joke", CatalogueLayout::kJoke},
                                           Sound{"tune", CatalogueLayout::kMenuMusicFirst}),
                         test::NamedByWhat{});

} // namespace
} // namespace gg
