// The device output opens when SDL has a device, and without one the game
// still gets an output that works, silently.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/memory_audio.h"
#include "platform/sdl_audio/audio_backends.h"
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
  std::unique_ptr<Audio> audio = makeDeviceAudio();
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(audio);
  EXPECT_EQ(dynamic_cast<MemoryAudio*>(audio.get()) == nullptr, GetParam().isDevice);
  // What the window's muted-speaker badge goes by.
  EXPECT_EQ(audio->audible(), GetParam().isDevice);
  const VoiceId voice = audio->play(steadyClip("fart", 0.5), {});
  EXPECT_NE(voice, 0u);
  EXPECT_TRUE(audio->isPlaying(voice));
  audio->stop(voice);
  EXPECT_FALSE(audio->isPlaying(voice));
  audio->endFrame(kFrame);
}

// SDL's silent test driver is a device; a driver that does not exist is none.
INSTANTIATE_TEST_SUITE_P(Drivers, DeviceAudio,
                         ::testing::Values(Driver{"dummy", true}, Driver{"no_such_driver", false}),
                         test::NamedByWhat{});

} // namespace
} // namespace gg
