// The designed sound set: complete, every sound different from every other,
// even in loudness, and the same samples every time it is made.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "platform/synth/loudness.h"
#include "shell/sounds/sound_library.h"

namespace gg {
namespace {

uint64_t fingerprint(const std::vector<float>& samples) {
  uint64_t hash = 1469598103934665603ull;
  for (float s : samples) {
    uint32_t bits;
    std::memcpy(&bits, &s, 4);
    hash = (hash ^ bits) * 1099511628211ull;
  }
  return hash;
}

TEST(SoundSet, EverySoundIsThereAndDistinct) {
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

TEST(SoundSet, EvenLoudnessAndNoClipping) {
  const SoundLibrary& library = sounds();
  for (int i = 0; i < library.count(); ++i) {
    const ClipRef clip = library.at(i);
    EXPECT_NEAR(integratedLoudness(clip->samples), kSoundLoudness, 0.5) << library.recipe(i).name;
    float peak = 0.0f;
    for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, kSoundCeiling) << library.recipe(i).name;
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

class Determinism : public ::testing::TestWithParam<int> {};

// Rendered again on this thread, a sound matches the one the workers made,
// bit for bit.
TEST_P(Determinism, SameParametersSameSamples) {
  const int index = GetParam();
  const SoundLibrary& library = sounds();
  const std::vector<float> again = renderSound(library.recipe(index));
  const std::vector<float>& made = library.at(index)->samples;
  ASSERT_EQ(again.size(), made.size());
  EXPECT_EQ(std::memcmp(again.data(), made.data(), made.size() * sizeof(float)), 0) << library.recipe(index).name;
}

// A soundboard fart, a bank fart, a prank fart, a voice, each effect, a tune.
INSTANTIATE_TEST_SUITE_P(OfEachKind, Determinism,
                         ::testing::Values(CatalogueLayout::kSoundboardFirst + 57, CatalogueLayout::kBankFirst + 45,
                                           CatalogueLayout::kPrankFirst, CatalogueLayout::kVoiceFirst + 4,
                                           CatalogueLayout::kJailDoor, CatalogueLayout::kExplosion,
                                           CatalogueLayout::kJoke, CatalogueLayout::kMenuMusicFirst));

} // namespace
} // namespace gg
