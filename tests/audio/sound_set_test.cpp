// The designed sound set: complete, every sound different from every other,
// even in loudness, and the same samples every time it is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/synth/loudness.h"
#include "shell/sounds/sound_library.h"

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
    const std::vector<float> sound = played(*clip);
    EXPECT_NEAR(integratedLoudness(sound), kSoundLoudness, 0.5) << library.recipe(i).name;
    float peak = 0.0f;
    for (float s : sound) peak = std::max(peak, std::fabs(s));
    // A peak on the ceiling may round half a step up when stored.
    EXPECT_LE(peak, kSoundCeiling + 0.5f / Clip::kFullScale) << library.recipe(i).name;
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
  const std::vector<int16_t> again = renderSound(library.recipe(index));
  EXPECT_EQ(again, library.at(index)->samples) << library.recipe(index).name;
}

// A soundboard fart, a bank fart, a prank fart, a voice, each effect, a tune.
INSTANTIATE_TEST_SUITE_P(OfEachKind, Determinism,
                         ::testing::Values(CatalogueLayout::kSoundboardFirst + 57, CatalogueLayout::kBankFirst + 45,
                                           CatalogueLayout::kPrankFirst, CatalogueLayout::kVoiceFirst + 4,
                                           CatalogueLayout::kJailDoor, CatalogueLayout::kExplosion,
                                           CatalogueLayout::kJoke, CatalogueLayout::kMenuMusicFirst));

} // namespace
} // namespace gg
