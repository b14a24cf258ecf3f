// Clips made when first needed: handing one out costs nothing, the first
// reader makes it once however many threads read at once, an output that
// does not listen leaves it unmade, and the library's background workers
// make what the scenes ask for, in the order they ask, without anyone
// waiting for them when the library goes; without workers, the frame loop
// makes them one at a time in that order.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "shell/sounds/sound_library.h"
#include "tests/audio/audio_test_support.h"

namespace gg {
namespace {

using namespace audio_test;

// A clip on demand that counts how often it is made.
struct CountedClip {
  std::atomic<int> made{0};
  ClipRef clip{std::make_shared<ClipOnDemand>([this] {
    ++made;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // long enough for the readers to meet
    return Clip{"toot", std::vector<int16_t>(480, Clip::quantise(0.5f))};
  })};
};

// Waits, without a time limit of its own, for a worker to finish `clip`.
void awaitMade(const ClipRef& clip) {
  while (!clip.ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(ClipOnDemand, IsMadeByItsFirstReaderOnceHoweverManyReadAtOnce) {
  CountedClip counted;
  const ClipRef copy = counted.clip;
  EXPECT_TRUE(copy);
  EXPECT_FALSE(copy.ready());
  EXPECT_EQ(counted.made, 0) << "handing a clip out or testing it made it";

  std::vector<std::jthread> readers;
  std::atomic<std::size_t> seen{0};
  for (int i = 0; i < 4; ++i) readers.emplace_back([&] { seen += copy->samples.size(); });
  readers.clear();
  EXPECT_EQ(counted.made, 1);
  EXPECT_EQ(seen, 4u * 480u) << "a reader saw the clip before it was made";
  EXPECT_TRUE(counted.clip.ready());
  EXPECT_EQ(counted.clip->name, "toot");
}

TEST(ClipOnDemand, ASilentOutputLeavesItUnmadeAndAMixerMakesItOnPlay) {
  CountedClip counted;
  SilentAudio silent;
  EXPECT_NE(silent.play(counted.clip, {}), 0u);
  EXPECT_EQ(counted.made, 0);
  EXPECT_EQ(silent.play(std::make_shared<Clip>(), {}), 0u) << "an empty clip made already plays nothing";

  MemoryAudio mixer;
  const VoiceId voice = mixer.play(counted.clip, {});
  EXPECT_NE(voice, 0u);
  EXPECT_EQ(counted.made, 1);
  EXPECT_TRUE(mixer.isPlaying(voice));
}

TEST(SoundLibrary, HandsOutClipsUnmadeUntilTheyArePlayed) {
  const SoundLibrary library;
  const NamedSound sound = library.soundboard(42);
  EXPECT_TRUE(sound.clip);
  EXPECT_FALSE(sound.name.empty());
  EXPECT_FALSE(library.bank(3, 7).ready());
  EXPECT_EQ(library.bytesHeld(), 0u) << "a clip was made before anything read it";
  EXPECT_FALSE(sound.clip->samples.empty());
  EXPECT_TRUE(library.soundboard(42).clip.ready()) << "the same sound asked for again is not the one made";
  EXPECT_EQ(library.bytesHeld(), sound.clip->samples.size() * sizeof(int16_t));
}

TEST(SoundLibrary, AWorkerMakesTheClipsInTheOrderTheyWereAskedFor) {
  SoundLibrary library;
  library.renderInBackground(1);
  const ClipRef first = library.prank(4);
  const ClipRef second = library.soundboard(7).clip;
  const ClipRef third = library.joke();
  awaitMade(third);
  EXPECT_TRUE(first.ready());
  EXPECT_TRUE(second.ready());
  const auto bytes = [](const ClipRef& clip) { return clip->samples.size() * sizeof(int16_t); };
  EXPECT_EQ(library.bytesHeld(), bytes(first) + bytes(second) + bytes(third)) << "the worker made a clip nobody asked for";
}

TEST(SoundLibrary, WorkersStartedLaterMakeWhatWasAskedForBefore) {
  SoundLibrary library;
  library.renderInBackground(0);
  const ClipRef first = library.joke();
  const ClipRef second = library.prank(2);
  library.renderInBackground(1);
  awaitMade(second);
  EXPECT_TRUE(first.ready()) << "the clip asked for first was passed over";
}

TEST(SoundLibrary, WithoutWorkersEachSliceMakesTheNextClipAskedFor) {
  SoundLibrary library;
  library.renderInBackground(0);
  const std::vector<ClipRef> asked = {library.prank(4), library.soundboard(7).clip, library.joke()};
  const ClipRef playedEarly = library.explosion();
  EXPECT_FALSE(playedEarly->samples.empty());  // a sound object read it before its turn
  for (std::size_t made = 1; made <= asked.size(); ++made) {
    library.makeNextAskedFor();
    for (std::size_t i = 0; i < asked.size(); ++i)
      EXPECT_EQ(asked[i].ready(), i < made) << "after " << made << " slices, clip " << i;
  }
  const std::size_t held = library.bytesHeld();
  library.makeNextAskedFor();  // only the clip already made is left: nothing to do
  library.makeNextAskedFor();  // nothing left at all
  EXPECT_EQ(library.bytesHeld(), held);
}

TEST(SoundLibrary, TheMenuTunesAreAskedForInTheOrderTheMenuPlaysThem) {
  // The main menu's player starts at the second tune of its list.
  SoundLibrary library;
  library.renderInBackground(1);
  const std::vector<ClipRef> tunes = library.menuMusic();
  ASSERT_EQ(tunes.size(), 3u);
  for (int i : {0, 2}) {
    awaitMade(tunes[std::size_t(i)]);
    EXPECT_TRUE(tunes[1].ready()) << "tune " << i << " was made before the one the menu plays first";
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tunes[std::size_t(i)]->name, library.recipe(CatalogueLayout::kMenuMusicFirst + i).name);
}

// The start calls a program makes, in every order and each of them twice:
// none aborts, and a clip asked for afterwards is made, by the workers or
// between frames.
TEST(SoundLibrary, EveryOrderOfTheStartCallsIsSafe) {
  enum Call { Render, ForTheGame, BetweenFrames };
  const auto make = [](SoundLibrary& library, Call call) {
    if (call == Render) library.renderInBackground(1);
    if (call == ForTheGame) library.renderForTheGame();
    if (call == BetweenFrames) library.makeBetweenFrames();
  };
  const char* names[] = {"renderInBackground", "renderForTheGame", "makeBetweenFrames"};
  std::vector<Call> order = {Render, ForTheGame, BetweenFrames};
  do {
    for (int times : {1, 2}) {
      std::string said;
      SoundLibrary library;
      for (Call call : order)
        for (int t = 0; t < times; ++t) {
          make(library, call);
          said += std::string(names[call]) + " ";
        }
      SCOPED_TRACE(said);
      EXPECT_TRUE(library.inBackground());
      const ClipRef asked = library.prank(3);
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (!asked.ready() && std::chrono::steady_clock::now() < deadline) {
        library.makeBetweenFrames();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      EXPECT_TRUE(asked.ready()) << "a clip asked for after the start calls was never made";
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

// The game ends while its workers are making clips: its session (and the
// library) goes, then the program's static objects, with a worker still in
// the middle of a clip. Under the sanitizers, any touch of what has gone
// or any leak would end the program otherwise than with 0.
TEST(SoundLibrary, TheProgramEndsCleanlyWithAClipInTheMaking) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        auto library = std::make_unique<SoundLibrary>();
        library->renderInBackground(2);
        std::vector<ClipRef> asked;
        for (int i = 0; i < library->count(); ++i) asked.push_back(library->at(i));
        awaitMade(asked[0]); // the workers are on the next ones now
        library.reset();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(SoundLibrary, GoesWithoutWaitingForItsWorkersAndTheirClipsStillCome) {
  std::vector<ClipRef> asked;
  {
    SoundLibrary library;
    library.renderInBackground(2);
    for (int i = 0; i < 12; ++i) asked.push_back(library.soundboard(i).clip);
  }
  // Whether a worker had begun a clip or not, it can still be read, whole.
  for (const ClipRef& clip : asked) EXPECT_GT(clip->length(), 0.1) << clip->name;
}

} // namespace
} // namespace gg
