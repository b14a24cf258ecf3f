// A sound object plays its clip when its object is activated, and not when
// the object is activated while already active.
#include <gtest/gtest.h>

#include "platform/audio_source.h"
#include "platform/object.h"
#include "tests/audio/audio_test_support.h"

namespace gg {
namespace {

using namespace audio_test;

TEST(SoundObject, ActivatedTwicePlaysOnce) {
  const ClipRef clip = steadyClip("fart", 1.0, 0.25f);
  EngineRig rig([clip](Scene& scene) {
    Object& fart = scene.create("fart");
    fart.add<AudioSource>(AudioSourceSettings{.clip = clip});
    fart.setActive(false);
  });
  Object& fart = rig.object("fart");
  rig.frames(2);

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

} // namespace
} // namespace gg
