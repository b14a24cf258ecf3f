// A sound object plays its clip when its object is activated, and not when
// the object is activated while already active.
#include <gtest/gtest.h>

#include "platform/audio_source.h"
#include "platform/object.h"
#include "tests/audio/audio_test_support.h"

namespace gg {
namespace {

using namespace audio_test;

// A scene of one sound object, "fart", off, a quarter of full scale; two
// frames in.
struct FartRig : EngineRig {
  FartRig()
      : EngineRig([](Scene& scene) {
          Object& fart = scene.create("fart");
          fart.add<AudioSource>(AudioSourceSettings{.clip = steadyClip("fart", 1.0, 0.25f)});
          fart.setActive(false);
        }) {
    frames(2);
  }
};

TEST(SoundObject, ActivatedTwicePlaysOnce) {
  FartRig rig;
  Object& fart = rig.object("fart");

  fart.setActive(true);
  fart.setActive(true);
  rig.frames(10);

  EXPECT_EQ(fart.get<AudioSource>()->plays(), 1);
  // One voice's level, not two voices summed.
  float peak = 0.0f;
  for (std::size_t f = 0; f < framesOut(rig.audio); ++f) peak = std::max(peak, left(rig.audio, f));
  EXPECT_FLOAT_EQ(peak, 0.25f * kCentre);

  fart.setActive(false);
  fart.setActive(true);
  rig.frames(1);
  EXPECT_EQ(fart.get<AudioSource>()->plays(), 2) << "deactivated and activated again, it plays again";
}

// Switching a sound's object off straight after starting it: the sound is
// cut, unless it was made to outlive its object (the joke button that hides
// itself as it farts).
TEST(SoundObject, SwitchedOffItFallsSilentUnlessMadeToPlayOn) {
  struct Case {
    bool stopOnDeactivate;
    bool heardAfter;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.stopOnDeactivate);
    const ClipRef clip = steadyClip("joke", 1.0, 0.25f);
    EngineRig rig([clip, c](Scene& scene) {
      Object& joke = scene.create("joke");
      joke.add<AudioSource>(AudioSourceSettings{.clip = clip, .playOnActivate = false, .stopOnDeactivate = c.stopOnDeactivate});
    });
    Object& joke = rig.object("joke");
    rig.frames(1);
    joke.get<AudioSource>()->play();
    joke.setActive(false);
    rig.frames(30);
    EXPECT_EQ(joke.get<AudioSource>()->isPlaying(), c.heardAfter);
    const std::size_t half = framesOut(rig.audio) * 3 / 4;
    EXPECT_EQ(left(rig.audio, half) > 0.0f, c.heardAfter);
    rig.frames(40);
    EXPECT_FALSE(joke.get<AudioSource>()->isPlaying()) << "it ends with its clip";
  }
}

// A sound due on the audio clock starts then though no frame runs (a
// hidden page), and the play() that comes with the frames takes that voice
// as it is: one voice, counted then.
TEST(SoundObject, DueOnTheClockItSoundsOnTimeAndThePlayWithTheFramesTakesIt) {
  FartRig rig;
  Object& fart = rig.object("fart");
  AudioSource& source = *fart.get<AudioSource>();
  const double due = rig.audio.clock() + 0.5;
  source.playAtClock(due);
  EXPECT_EQ(source.plays(), 0) << "not counted before its play";
  rig.audio.endFrame(kFrame); // the mixer takes the voice with the frame's end
  rig.audio.endFrame(1.0);    // then a second of sound and no frame
  std::size_t first = 0;
  while (first < framesOut(rig.audio) && left(rig.audio, first) == 0.0f) ++first;
  EXPECT_EQ(first, std::size_t(std::llround(due * Clip::kSampleRate)) + kLag);

  fart.setActive(true); // the frames come back
  rig.frames(10);
  EXPECT_EQ(source.plays(), 1);
  float peak = 0.0f;
  for (std::size_t f = 0; f < framesOut(rig.audio); ++f) peak = std::max(peak, left(rig.audio, f));
  EXPECT_FLOAT_EQ(peak, 0.25f * kCentre) << "one voice, not a second started over it";
}

} // namespace
} // namespace gg
