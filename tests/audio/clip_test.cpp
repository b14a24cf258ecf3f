// A clip's 16-bit samples: a float stores as the nearest step and plays back
// as what was stored.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/audio.h"
#include "tests/case_names.h"

namespace gg {
namespace {

// Checks the step between float and 16-bit samples from both sides: a table of values goes through
// quantise alone, then the full int16_t range goes out through at() and back through quantise.
struct Stored {
  const char* what;
  float value;
  int16_t sample;
};

class Quantise : public ::testing::TestWithParam<Stored> {};

TEST_P(Quantise, StoresTheNearestStep) {
  const Stored c = GetParam();
  EXPECT_EQ(Clip::quantise(c.value), c.sample) << c.what;
}

// A power of two, so half a step is an exact tie in float: it must round away from zero, while the
// next float towards zero must give 0.
constexpr float kStep = 1.0f / 32768.0f;

// Half scale is 0.5 * 32768 = 16384, and 0.89 * 32768 = 29163.52 rounds to 29164. 1.0 would scale
// to 32768, one more than int16_t holds, so it is held at 32767; -1.0 fits exactly.
INSTANTIATE_TEST_SUITE_P(Values, Quantise,
                         ::testing::Values(Stored{"silence", 0.0f, 0}, Stored{"half scale", 0.5f, 16384},
                                           Stored{"half a step up", 0.5f * kStep, 1},
                                           Stored{"half a step down", -0.5f * kStep, -1},
                                           Stored{"just under half a step", std::nextafter(0.5f * kStep, 0.0f), 0},
                                           Stored{"a step and a half", 1.5f * kStep, 2},
                                           Stored{"the sound ceiling", 0.89f, 29164},
                                           Stored{"full scale up", 1.0f, 32767},
                                           Stored{"full scale down", -1.0f, -32768},
                                           Stored{"past full scale up", 3.0f, 32767},
                                           Stored{"past full scale down", -3.0f, -32768}),
                         test::NamedByWhat{});

TEST(Clip, EveryStoredSampleSurvivesPlayingBackAndStoringAgain) {
  Clip clip;
  // The counter is an int because an int16_t could never pass 32767 and end the loop.
  for (int s = -32768; s <= 32767; ++s) clip.samples.push_back(int16_t(s));
  for (std::size_t i = 0; i < clip.samples.size(); ++i)
    ASSERT_EQ(Clip::quantise(clip.at(i)), clip.samples[i]) << "sample " << clip.samples[i];
  EXPECT_FLOAT_EQ(clip.at(0), -1.0f);
  EXPECT_DOUBLE_EQ(clip.length(), 65536.0 / Clip::kSampleRate);
}

} // namespace
} // namespace gg
