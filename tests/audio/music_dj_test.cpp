// The music player keeps music going: list order from position 1, a new pick
// as soon as the source stops, random picks from the shared generator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio_source.h"
#include "platform/object.h"
#include "shell/music_dj.h"
#include "tests/audio/audio_test_support.h"

namespace gg {
namespace {

using namespace audio_test;

std::vector<ClipRef> threeClips(double seconds) {
  return {steadyClip("0", seconds), steadyClip("1", seconds), steadyClip("2", seconds)};
}

// Looping is on at first, so the tests see the player switch it off, also
// for a clip already playing when the scene starts: it then plays once.
struct DjRig : EngineRig {
  DjRig(std::vector<ClipRef> clips, bool randomPlay, ClipRef playingAtStart = nullptr, bool waitForMade = false)
      : EngineRig([clips, randomPlay, playingAtStart, waitForMade](Scene& scene) {
          Object& dj = scene.create("dj");
          dj.add<AudioSource>(AudioSourceSettings{.clip = playingAtStart, .playOnActivate = bool(playingAtStart), .loop = true});
          MusicDJ& music = dj.add<MusicDJ>();
          music.clips = clips;
          music.randomPlay = randomPlay;
          music.waitForMade = waitForMade;
        }) {}
  AudioSource& source() { return *object("dj").get<AudioSource>(); }

  // The names of the clips started, frame by frame, until `count` have started.
  std::vector<std::string> picks(int count) {
    std::vector<std::string> names;
    int seen = source().plays();
    for (int frame = 0; frame < 6000 && int(names.size()) < count; ++frame) {
      frames(1);
      if (source().plays() == seen) continue;
      seen = source().plays();
      names.push_back(source().clip()->name);
    }
    return names;
  }
};

TEST(MusicDJ, PlaysInListOrderFromPositionOne) {
  DjRig rig(threeClips(0.1), false);
  EXPECT_EQ(rig.picks(6), (std::vector<std::string>{"1", "2", "0", "1", "2", "0"}));
  EXPECT_FALSE(rig.source().loop()) << "looping goes off, so each clip ends by itself";
}

TEST(MusicDJ, PicksTheNextClipInTheFrameAfterTheSourceStops) {
  DjRig rig(threeClips(30.0), false);
  rig.frames(1);
  ASSERT_EQ(rig.source().clip()->name, "1");
  rig.frames(30);
  EXPECT_EQ(rig.source().plays(), 1) << "a playing clip is left alone";

  rig.source().stop();
  rig.frames(1);
  EXPECT_EQ(rig.source().plays(), 2);
  EXPECT_EQ(rig.source().clip()->name, "2");
  EXPECT_TRUE(rig.source().isPlaying());
}

TEST(MusicDJ, RandomPicksComeFromTheSharedGenerator) {
  DjRig rig(threeClips(0.1), true);
  Random expected(7);
  std::vector<std::string> wanted;
  for (int i = 0; i < 12; ++i) wanted.push_back(std::to_string(expected.range(0, 3)));
  EXPECT_EQ(rig.picks(12), wanted);
}

TEST(MusicDJ, WaitsForAClipAlreadyPlayingWhenTheSceneStarts) {
  const ClipRef intro = steadyClip("intro", 0.5);
  DjRig rig(threeClips(0.1), false, intro);
  rig.frames(10);
  EXPECT_EQ(rig.source().clip()->name, "intro");
  EXPECT_EQ(rig.picks(1), std::vector<std::string>{"1"});
}

// A tune handed out before it is made: where workers make it the player
// waits for it and keeps its pick; otherwise it is made in the frame.
TEST(MusicDJ, StartsATuneNotMadeYetOnceMadeOrMakesItWhenNotToWait) {
  for (const bool waitForMade : {true, false}) {
    SCOPED_TRACE(waitForMade ? "waiting" : "making");
    const auto late = std::make_shared<ClipOnDemand>([] { return Clip{"late", std::vector<int16_t>(4800, 1000)}; });
    DjRig rig({steadyClip("0", 0.1), ClipRef(late), steadyClip("2", 0.1)}, false, nullptr, waitForMade);
    rig.frames(3);
    EXPECT_EQ(rig.source().plays(), waitForMade ? 0 : 1);
    EXPECT_EQ(late->ready(), !waitForMade);
    late->get(); // as a worker would
    rig.frames(1);
    ASSERT_EQ(rig.source().plays(), 1);
    EXPECT_EQ(rig.source().clip()->name, "late") << "the player moved past the pick it waited for";
  }
}

TEST(MusicDJ, WithoutClipsStaysSilent) {
  DjRig rig({}, false);
  rig.frames(30);
  EXPECT_EQ(rig.source().plays(), 0);
}

} // namespace
} // namespace gg
