// The device output opens when SDL has a device, and without one the game
// still gets an output that works, silently; either way it is there at once
// and plays before the look for a device has ended.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl_audio/sdl_audio.h"
#include "tests/audio/audio_test_support.h"
#include "tests/case_names.h"

namespace gg {
namespace {

using namespace audio_test;

struct Driver {
  const char* what;  // the SDL driver's name
  bool isDevice;
};

class DeviceAudio : public ::testing::TestWithParam<Driver> {};

TEST_P(DeviceAudio, GivesAWorkingOutputWithOrWithoutADevice) {
  setenv("SDL_AUDIODRIVER", GetParam().what, 1);
  std::unique_ptr<SdlAudio> audio = SdlAudio::open();
  ASSERT_TRUE(audio);
  // A sound asked for while the device may still be looked for plays on.
  const VoiceId early = audio->play(steadyClip("fart", 10.0), {});
  EXPECT_NE(early, 0u);
  audio->endFrame(kFrame);
  audio->waitForDevice();
  unsetenv("SDL_AUDIODRIVER");
  // What the window's muted-speaker badge goes by.
  EXPECT_EQ(audio->audible(), GetParam().isDevice);
  EXPECT_TRUE(audio->isPlaying(early));
  const VoiceId voice = audio->play(steadyClip("fart", 0.5), {});
  EXPECT_NE(voice, 0u);
  EXPECT_TRUE(audio->isPlaying(voice));
  audio->stop(voice);
  EXPECT_FALSE(audio->isPlaying(voice));
  audio->endFrame(kFrame);
  EXPECT_TRUE(audio->isPlaying(early));
}

// SDL's silent test driver is a device; a driver that does not exist is none.
INSTANTIATE_TEST_SUITE_P(Drivers, DeviceAudio,
                         ::testing::Values(Driver{"dummy", true}, Driver{"no_such_driver", false}),
                         test::NamedByWhat{});

} // namespace
} // namespace gg
