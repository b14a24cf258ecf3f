// The mixer through the headless output: voices start and stop on the right
// sample, and the limiter holds a crowd of voices under full scale.
#include <gtest/gtest.h>

#include <string>

#include <algorithm>
#include <cmath>

#include "tests/audio/audio_test_support.h"
#include "tests/case_names.h"

namespace gg {
namespace {

using namespace audio_test;

// Plays clips through a MemoryAudio, advances it by whole frames and then reads the recorded
// output sample by sample. Time moves only through endFrame, so a test first plays or changes a
// voice, then runs the output on, and only then looks at what came out. The cases cover scheduled
// stops, start positions, the end of a clip, the limiter under 32 voices and its recovery, and
// gain changes on a playing voice. Expected levels are the clip's level times kCentre for a
// centred voice.
void runSeconds(MemoryAudio& audio, double seconds) {
  for (double t = 0; t < seconds; t += kFrame) audio.endFrame(kFrame);
}

// Returns framesOut when nothing has sounded, so a caller must check the result against framesOut
// before reading from it.
std::size_t firstSounding(const MemoryAudio& audio) {
  for (std::size_t f = 0; f < framesOut(audio); ++f)
    if (left(audio, f) != 0.0f) return f;
  return framesOut(audio);
}

// A time or position in a clip, seconds.
struct Moment {
  const char* what;
  double seconds;
};

class ScheduledStop : public ::testing::TestWithParam<Moment> {};

TEST_P(ScheduledStop, EndsTheVoiceOnTheScheduledSample) {
  MemoryAudio audio;
  const VoiceId voice = audio.play(steadyClip("long", 3.0), {});
  runSeconds(audio, 0.1);
  const double stopTime = GetParam().seconds;
  audio.stopAt(voice, stopTime);
  runSeconds(audio, 2.0);

  const std::size_t stop = std::size_t(std::llround(stopTime * Clip::kSampleRate)) + kLag;
  ASSERT_GT(framesOut(audio), stop + 1000);
  EXPECT_FLOAT_EQ(left(audio, stop - Mixer::kStopFade - 1), 0.5f * kCentre) << "full level until the fade";
  EXPECT_GT(left(audio, stop - 1), 0.0f) << "still sounding on the sample before the stop";
  for (std::size_t f = stop; f < framesOut(audio); ++f) ASSERT_EQ(left(audio, f), 0.0f) << "sounding at frame " << f;
  EXPECT_FALSE(audio.isPlaying(voice));
}

INSTANTIATE_TEST_SUITE_P(Times, ScheduledStop,
                         ::testing::Values(Moment{"on a block boundary", 0.5}, Moment{"inside a block", 0.7},
                                           Moment{"one sample off a round time", 1.0 + 7.0 / Clip::kSampleRate}),
                         test::NamedByWhat{});

class StartPosition : public ::testing::TestWithParam<Moment> {};

TEST_P(StartPosition, PlaysFromTheRightSampleAtTheStartOfABlock) {
  MemoryAudio audio;
  // Noise that never repeats, so every run of samples says where in the clip
  // it came from; never zero, so the first sounding frame is the voice's first.
  const ClipRef noise = makeClip("noise", 4.0, [](std::size_t i) {
    const uint32_t hash = uint32_t(i + 1) * 2654435761u;
    return float((hash >> 18) + 1) / Clip::kFullScale;  // 1 .. 16384 steps: each exact in a clip
  });
  runSeconds(audio, 0.05);
  const double wallAtPlay = audio.clock();
  const double startAt = GetParam().seconds;
  const VoiceId voice = audio.play(noise, {.startAt = startAt});
  runSeconds(audio, 0.5);

  const std::size_t first = firstSounding(audio);
  ASSERT_LT(first, framesOut(audio));
  EXPECT_EQ((first - kLag) % 256, 0u) << "a voice starts with a block, as on the device, heard after the look-ahead";
  EXPECT_GE(double(first - kLag) / Clip::kSampleRate, wallAtPlay);
  const std::size_t from = std::size_t(std::llround(startAt * Clip::kSampleRate));
  for (std::size_t k = 0; k < 2000; ++k)
    ASSERT_FLOAT_EQ(left(audio, first + k), noise->at(from + k) * kCentre) << "output frame " << first + k;
  const double played = double(framesOut(audio) - first + kLag) / Clip::kSampleRate;
  EXPECT_NEAR(audio.position(voice), startAt + played, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Positions, StartPosition,
                         ::testing::Values(Moment{"from the start", 0.0}, Moment{"from a round time", 1.5},
                                           Moment{"off a round time", 0.25 + 3.0 / Clip::kSampleRate}),
                         test::NamedByWhat{});

class StartOnTheClock : public ::testing::TestWithParam<Moment> {};

// A voice due on the audio clock starts on the very frame it is due (heard
// the limiter's look-ahead later), on a block's edge or inside one, however
// early it was sent.
TEST_P(StartOnTheClock, StartsOnTheFrameItIsDueOn) {
  MemoryAudio audio;
  runSeconds(audio, 0.05);
  const double due = GetParam().seconds;
  const VoiceId voice = audio.play(steadyClip("fart", 1.0), {.atClock = due});
  runSeconds(audio, 0.2);
  EXPECT_TRUE(audio.isPlaying(voice)) << "waiting for its time, the voice is not over";
  runSeconds(audio, due);
  EXPECT_EQ(firstSounding(audio), std::size_t(std::llround(due * Clip::kSampleRate)) + kLag);
}

INSTANTIATE_TEST_SUITE_P(Times, StartOnTheClock,
                         ::testing::Values(Moment{"on a block boundary", 0.64},
                                           Moment{"inside a block", 0.7 + 5.0 / Clip::kSampleRate}),
                         test::NamedByWhat{});

TEST(Mixer, VoiceReportsPlayingUntilItsClipEnds) {
  MemoryAudio audio;
  const VoiceId voice = audio.play(steadyClip("short", 0.1), {});
  EXPECT_TRUE(audio.isPlaying(voice));
  runSeconds(audio, 0.05);
  EXPECT_TRUE(audio.isPlaying(voice));
  // Takes the total to at least 0.25 s, well past the 0.1 s clip.
  runSeconds(audio, 0.2);
  EXPECT_FALSE(audio.isPlaying(voice));
  EXPECT_EQ(audio.play(nullptr, {}), 0u);
  EXPECT_EQ(audio.play(std::make_shared<Clip>(), {}), 0u);
}

struct Crowd {
  const char* what;
  float level;
  bool square;
  bool spreadPan;
};

class Limiter : public ::testing::TestWithParam<Crowd> {};

TEST_P(Limiter, KeepsThirtyTwoFullScaleVoicesInRange) {
  const Crowd crowd = GetParam();
  MemoryAudio audio;
  const ClipRef clip = makeClip("loud", 1.0, [&](std::size_t i) {
    return crowd.square ? ((i / 40) % 2 ? crowd.level : -crowd.level) : crowd.level;
  });
  for (int v = 0; v < 32; ++v)
    ASSERT_NE(audio.play(clip, {.gain = 1.0f, .pan = crowd.spreadPan ? float(v % 5 - 2) / 2.0f : 0.0f}), 0u);
  runSeconds(audio, 1.5);

  float peak = 0.0f;
  for (float s : audio.output()) peak = std::max(peak, std::fabs(s));
  const float ceiling = MixerSettings{}.limiter.ceiling;
  EXPECT_LE(peak, ceiling) << crowd.what;
  EXPECT_GT(peak, 0.95f * ceiling) << crowd.what << ": limited, not silenced";
}

TEST(Limiter, GivesTheGainBackOnceTheCrowdHasGone) {
  MemoryAudio audio;
  const ClipRef loud = steadyClip("loud", 0.5, 1.0f);
  for (int v = 0; v < 32; ++v) ASSERT_NE(audio.play(loud, {}), 0u);
  runSeconds(audio, 2.0);
  const VoiceId quiet = audio.play(steadyClip("quiet", 1.0, 0.3f), {});
  ASSERT_NE(quiet, 0u);
  const std::size_t from = framesOut(audio);
  runSeconds(audio, 0.5);
  // A second and a half of silence is many release times: the quiet voice
  // comes through at its own level, sample after sample.
  std::size_t f = from;
  while (f < framesOut(audio) && left(audio, f) == 0.0f) ++f;
  ASSERT_LT(f + 1000, framesOut(audio));
  for (; f < framesOut(audio); ++f) ASSERT_NEAR(left(audio, f), 0.3f * kCentre, 1e-4f) << "frame " << f;
}

// The limiter sees a peak coming: a quiet hum that jumps to full scale is
// already on its way down in the look-ahead before the jump is heard, and
// the jump itself comes out at the ceiling, not over it.
TEST(Limiter, TurnsDownBeforeAPeakArrives) {
  MemoryAudio audio;
  constexpr std::size_t kJump = 24000;
  const ClipRef clip = makeClip("jump", 1.0, [](std::size_t i) { return i < kJump ? 0.1f : 1.0f; });
  ASSERT_NE(audio.play(clip, {}), 0u);
  runSeconds(audio, 1.2);
  const std::size_t first = firstSounding(audio), jump = first + kJump;
  const float quiet = left(audio, first + 1000), ceiling = MixerSettings{}.limiter.ceiling;
  EXPECT_NEAR(quiet, 0.1f * kCentre, 1e-4f) << "the hum at its own level";
  EXPECT_LT(left(audio, jump - 1), quiet * 0.99f) << "turned down before the jump";
  EXPECT_GT(left(audio, jump - kLag - 10), quiet * 0.999f) << "but not long before";
  for (std::size_t f = jump; f < jump + 2000; ++f) ASSERT_LE(left(audio, f), ceiling) << "frame " << f;
  EXPECT_GT(left(audio, jump), 0.9f * ceiling) << "the jump at the ceiling";
}

INSTANTIATE_TEST_SUITE_P(Crowds, Limiter,
                         ::testing::Values(Crowd{"steady, centred", 1.0f, false, false},
                                           Crowd{"square, centred", 1.0f, true, false},
                                           Crowd{"square, spread", 1.0f, true, true}),
                         test::NamedByWhat{});

} // namespace
} // namespace gg

namespace gg {
namespace {

using namespace audio_test;

TEST(MixerGain, APlayingVoiceTakesANewGainAndKeepsItsPan) {
  MemoryAudio audio;
  const VoiceId voice = audio.play(steadyClip("long", 3.0, 0.3f), {.pan = 1.0f});
  for (double t = 0; t < 0.2; t += kFrame) audio.endFrame(kFrame);
  const std::size_t before = framesOut(audio) - 1;
  audio.setGain(voice, 0.25f);
  for (double t = 0; t < 0.2; t += kFrame) audio.endFrame(kFrame);
  const std::size_t after = framesOut(audio) - 1;
  EXPECT_GT(right(audio, before), 0.0f);
  EXPECT_NEAR(right(audio, after), 0.25f * right(audio, before), 1e-4f);
  EXPECT_NEAR(left(audio, after), 0.0f, 1e-4f) << "the pan went with the gain";
  audio.setGain(voice, 0.0f);
  for (double t = 0; t < 0.2; t += kFrame) audio.endFrame(kFrame);
  EXPECT_EQ(right(audio, framesOut(audio) - 1), 0.0f);
  EXPECT_TRUE(audio.isPlaying(voice)) << "a silenced voice plays on, as the music's timeline does";
}

} // namespace
} // namespace gg
