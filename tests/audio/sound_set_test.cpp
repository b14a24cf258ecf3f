// The designed sound set: complete, every sound different from every other,
// even in loudness on a phone, clean, and the same samples every time it is
// made.
#include <gtest/gtest.h>

#include <algorithm>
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
  if (index < L::kVoiceFirst) return 1 + roster::kCount;
  return -1;
}

double percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[std::size_t(std::lround(q * double(v.size() - 1)))];
}

std::vector<Measured> measureSet() {
  const SoundLibrary& library = test::testSounds();
  std::vector<Measured> set = eachSound(library, [&](int i) {
    return Measured{library.recipe(i).name, screenOf(i), profileSound(played(*library.at(i))), 1e9, {}};
  });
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

// How the whole set plays on a phone: every sound about as loud as every
// other through a small speaker, clean, heard at once, and each one unlike
// its neighbours on the same screen. Prints the figures of every sound and
// the set's spread, so a change of the recipes shows what it did.
TEST_F(WholeSoundSet, PlaysEvenlyAndCleanOnAPhone) {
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
