// The designed sound set: complete, every sound different from every other,
// even in loudness, and the same samples every time it is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/synth/loudness.h"
#include "shell/sounds/sound_library.h"
#include "tests/case_names.h"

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
  static void SetUpTestSuite() { sounds().prepareAll(cores()); }
};

TEST_F(WholeSoundSet, EverySoundIsThereAndDistinct) {
  const SoundLibrary& library = sounds();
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
  const SoundLibrary& library = sounds();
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
  const SoundLibrary& library = sounds();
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
  const SoundLibrary& library = sounds();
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
