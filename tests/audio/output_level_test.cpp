// The game's output as a phone player hears it: a race minute of
// overlapping farts sits at the game's level on a phone's speaker, and the
// output limiter holds its peaks without bending the waves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/synth/loudness.h"
#include "platform/synth/true_peak.h"
#include "race/character_choice.h"
#include "shell/sounds/sound_library.h"
#include "tests/audio/audio_test_support.h"
#include "shell/characters/roster.h"
#include "tests/harness.h"

namespace gg {
namespace {

using namespace audio_test;

constexpr double kRaceMinuteLoudness = -18.0;  // LUFS on a phone's speaker: the level of other phone games
constexpr double kLoudnessTolerance = 1.5;     // LU either way, for any one runner's minute
constexpr double kMostTruePeak = -0.5;         // dBTP on either side
constexpr double kMostDistortion = -40.0;      // dB of what the limiter adds beyond turning the gain, under the output

// A race minute as the player hears it: one runner's farts, the next of the
// bank each time the button has recharged, each played out in full, so the
// long ones overlap.
std::vector<float> raceMinute(int character, const MixerSettings& settings) {
  MemoryAudio audio({.mixer = settings});
  double next = 0.0;
  int fart = 0;
  for (double t = 0.0; t < 60.0; t += kFrame) {
    if (t >= next) {
      EXPECT_NE(audio.play(test::testSounds().bank(character, fart++ % SoundLibrary::kBankSize), {}), 0u);
      next += CharacterChoice::kRecharge;
    }
    audio.endFrame(kFrame);
  }
  return audio.output();
}

std::vector<float> side(const std::vector<float>& frames, std::size_t which) {
  std::vector<float> out(frames.size() / 2);
  for (std::size_t f = 0; f < out.size(); ++f) out[f] = frames[2 * f + which];
  return out;
}

// What a phone's one speaker is given: the middle of both sides.
std::vector<float> mono(const std::vector<float>& frames) {
  std::vector<float> out(frames.size() / 2);
  for (std::size_t f = 0; f < out.size(); ++f) out[f] = 0.5f * (frames[2 * f] + frames[2 * f + 1]);
  return out;
}

double db(double ratio) { return 10.0 * std::log10(std::max(ratio, 1e-30)); }

// How much of `limited` is not `open` turned up or down: each millisecond
// the open mix is scaled to fit best, and what is left over counted, in dB
// under the limited output. A gain that moves smoothly leaves next to
// nothing; a clipped or suddenly cut wave leaves its bends.
double distortionDb(const std::vector<float>& limited, const std::vector<float>& open) {
  constexpr std::size_t kBlock = 2 * 48;
  double left = 0.0, all = 0.0;
  for (std::size_t at = 0; at + kBlock <= limited.size(); at += kBlock) {
    double cross = 0.0, energy = 0.0;
    for (std::size_t i = at; i < at + kBlock; ++i) cross += double(limited[i]) * open[i], energy += double(open[i]) * open[i];
    const double gain = energy > 0.0 ? cross / energy : 0.0;
    for (std::size_t i = at; i < at + kBlock; ++i) {
      const double over = limited[i] - gain * open[i];
      left += over * over;
      all += double(limited[i]) * limited[i];
    }
  }
  return db(left / all);
}

// Each runner's race minute, at the game's output level: on a phone about
// as loud as other phone games, under the true-peak ceiling, and the wave
// only turned down, never bent. The same minutes with nothing held back
// rise over the ceiling, and clipping them would show: the measure can tell.
TEST(RaceMinute, IsAsLoudAsAPhoneGameAndClean) {
  const MixerSettings game;
  MixerSettings open = game;
  open.limiter.ceiling = 1e9f;
  double loudestOpen = -1e9, mostClipping = -1e9;
  for (const roster::Character& runner : roster::kCharacters) {
    const int character = int(&runner - roster::kCharacters.data()) + 1;
    const std::vector<float> heard = raceMinute(character, game);
    const std::vector<float> unlimited = raceMinute(character, open);
    ASSERT_EQ(heard.size(), unlimited.size());
    const double loudness = phoneLoudness(mono(heard));
    const double peak = 20.0 * std::log10(std::max(truePeak(side(heard, 0)), truePeak(side(heard, 1))));
    const double openPeak = 20.0 * std::log10(std::max(truePeak(side(unlimited, 0)), truePeak(side(unlimited, 1))));
    const double distortion = distortionDb(heard, unlimited);
    std::vector<float> clipped = unlimited;
    for (float& s : clipped) s = std::clamp(s, -game.limiter.ceiling, game.limiter.ceiling);
    const double clipping = distortionDb(clipped, unlimited);
    std::printf("%s's race minute: %.1f LUFS on a phone, %.2f dBTP (%.2f unlimited), distortion %.1f dB (clipped: %.1f dB)\n",
                std::string(runner.name).c_str(), loudness, peak, openPeak, distortion, clipping);
    EXPECT_NEAR(loudness, kRaceMinuteLoudness, kLoudnessTolerance) << runner.name;
    EXPECT_LE(peak, kMostTruePeak) << runner.name;
    EXPECT_LE(distortion, kMostDistortion) << runner.name;
    loudestOpen = std::max(loudestOpen, openPeak);
    mostClipping = std::max(mostClipping, clipping);
  }
  EXPECT_GT(loudestOpen, kMostTruePeak);
  EXPECT_GT(mostClipping, kMostDistortion);
}

} // namespace
} // namespace gg
