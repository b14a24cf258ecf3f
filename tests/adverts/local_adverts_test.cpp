// The local advert network on its own: placement states, modes, overrides,
// showing and closing, callbacks and listeners.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/adverts/local_adverts.h"
#include "platform/random.h"
#include "shell/ad_settings.h"

namespace {

using gg::AdAnswer;
using gg::AdKind;
using gg::AdMode;
using gg::AdSettings;
using gg::LocalAdverts;
using gg::PlacementState;
using gg::ShowResult;

// Drives a LocalAdverts by hand: a test builds a Network, initialises it, names a placement
// through isReady, content or show, and moves time with tick. Loads, back-off and the advert on
// screen advance by those ticks, so a test reaches an exact moment without waiting. What happened
// is then read from state, counts and onScreen, or from a Recorder once deliverCallbacks has run.
// The order matters: a load needs initialize and a named placement first, and a result is set
// before the advert ends.
const std::string kGame{gg::kGameId};

// Writes down every callback it hears, in order.
class Recorder : public gg::AdListener {
public:
  std::vector<std::string> heard;
  void OnAdReady(const std::string& id) override { heard.push_back("ready " + id); }
  void OnAdStarted(const std::string& id) override { heard.push_back("started " + id); }
  void OnAdFinished(const std::string& id, ShowResult result) override {
    // A result that is neither Finished nor Skipped is written as failed.
    heard.push_back("finished " + id + (result == ShowResult::Finished ? " finished" : result == ShowResult::Skipped ? " skipped" : " failed"));
  }
  // The message is dropped, so expectations don't depend on its wording.
  void OnAdError(const std::string&) override { heard.push_back("error"); }
};

struct Network {
  // random is declared before adverts, so it is already constructed when adverts is given it, and
  // it is destroyed after adverts.
  explicit Network(AdSettings settings = {.mode = AdMode::Ready}, uint64_t seed = 1)
      : random(seed), adverts(std::move(settings), random) {}
  // Real time passes in frames of 1/8 s, a step that adds up exactly.
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame: 4.875 s gives 39 ticks. Times in these tests
    // should be multiples of 1/8 s, or the clock drifts from the number written.
    for (int i = 0; i < int(seconds * 8 + 0.5); ++i) adverts.tick(0.125);
  }
  gg::Random random;
  LocalAdverts adverts;
};

TEST(AdModes, WordsParseToModesAndBack) {
  const std::pair<const char*, AdMode> table[] = {
      {"ready", AdMode::Ready}, {"slow", AdMode::Slow}, {"offline", AdMode::Offline}, {"flaky", AdMode::Flaky}};
  for (const auto& [word, mode] : table) {
    EXPECT_EQ(gg::parseAdMode(word), mode) << word;
    EXPECT_EQ(gg::adModeName(mode), word);
  }
  // Words match exactly: another case, an empty word or an unknown one gives no mode instead of
  // falling back to a default.
  EXPECT_EQ(gg::parseAdMode("Ready"), std::nullopt);
  EXPECT_EQ(gg::parseAdMode(""), std::nullopt);
  EXPECT_EQ(gg::parseAdMode("fast"), std::nullopt);
  EXPECT_EQ(AdSettings{}.mode, AdMode::Slow) << "play defaults to slow fills";
}

TEST(GameIdSetting, IsSevenDecimalDigits) {
  ASSERT_EQ(gg::kGameId.size(), 7u);
  for (char c : gg::kGameId) EXPECT_TRUE(c >= '0' && c <= '9') << gg::kGameId;
}

// When a placement first answers ready, in real seconds after it was first
// named, for each mode; -1 for never within a minute.
TEST(AdModes, DecideWhenPlacementsFill) {
  struct Case {
    AdMode mode;
    double readyAfter; // -1: never
  };
  const Case cases[] = {{AdMode::Ready, 0.0}, {AdMode::Slow, 3.0}, {AdMode::Offline, -1}};
  for (const Case& c : cases) {
    Network net({.mode = c.mode});
    net.adverts.initialize(kGame, false);
    // This first question names the placement and starts its load. In ready mode the same call
    // already answers yes, which counts as 0 seconds.
    double readyAt = net.adverts.isReady("video") ? 0.0 : -1;
    // 480 eighths make the minute. The loop stops at the first ready tick, so slow mode ends at
    // eighth 24, and 24 / 8.0 is exactly 3.0, which makes the plain equality below sound.
    for (int eighth = 1; eighth <= 480 && readyAt < 0; ++eighth) {
      net.adverts.tick(0.125);
      if (net.adverts.state("video") == PlacementState::Ready) readyAt = eighth / 8.0;
    }
    EXPECT_EQ(readyAt, c.readyAfter) << gg::adModeName(c.mode);
  }
}

TEST(AdModes, FlakyFillsAndFailsFromTheSharedSeed) {
  // Per seed, after every first load has answered: 1 for each placement that
  // filled, minus its failures for each that did not.
  auto sample = [](uint64_t seed) {
    Network net({.mode = AdMode::Flaky}, seed);
    net.adverts.initialize(kGame, false);
    std::vector<int> outcome;
    // Names all 40 placements in a fixed order before time moves, so that both runs of a seed ask
    // the same things in the same sequence.
    for (int i = 0; i < 40; ++i) net.adverts.isReady("p" + std::to_string(i));
    net.run(6.0);
    for (int i = 0; i < 40; ++i) {
      const std::string id = "p" + std::to_string(i);
      // Ready gives 1 even if an earlier load failed. Two failures without a fill give -2, and a
      // placement with no answer yet would give 0 and be counted in neither group below.
      outcome.push_back(net.adverts.state(id) == PlacementState::Ready ? 1 : -net.adverts.fillFailures(id));
    }
    return outcome;
  };
  const std::vector<int> first = sample(7);
  EXPECT_EQ(sample(7), first) << "the same seed replays the same fills";
  EXPECT_NE(sample(8), first);
  const auto ready = std::count(first.begin(), first.end(), 1);
  const auto failed = std::count_if(first.begin(), first.end(), [](int v) { return v < 0; });
  // Loose bounds out of 40: they show that flaky mode both fills and fails, without fixing its
  // exact rate.
  EXPECT_GT(ready, 5);
  EXPECT_GT(failed, 5);
}

TEST(PlacementStates, FailedFillsRetryWithGrowingBackOff) {
  // Loads take 1 s; back-off 2, 4, 8, then capped at 8.
  Network net({.mode = AdMode::Offline, .loadSeconds = 1.0, .retrySeconds = 2.0, .maxRetrySeconds = 8.0});
  net.adverts.initialize(kGame, false);
  net.adverts.isReady("video");
  // Failures land at 1, 1+3=4, 4+5=9, 9+9=18, 18+9=27 seconds.
  const std::pair<double, int> timeline[] = {{0.875, 0}, {1.0, 1},  {3.875, 1},  {4.0, 2},   {8.875, 2},
                                             {9.0, 3},   {17.875, 3}, {18.0, 4}, {26.875, 4}, {27.0, 5}};
  double now = 0.0;
  for (const auto& [at, failures] : timeline) {
    // Runs just the gap since the last check: from 1.0 to 3.875 that is 2.875 s, or 23 ticks. The
    // checks come in pairs one frame apart, so a failure landing a frame early or late is caught.
    net.run(at - now);
    now = at;
    EXPECT_EQ(net.adverts.fillFailures("video"), failures) << "at " << at << " s";
    // Waiting out a back-off also reports Loading; the failure count is what tells a retry from a
    // first load.
    EXPECT_EQ(net.adverts.state("video"), PlacementState::Loading);
  }
}

TEST(PlacementStates, GoRoundLoadingReadyShowingLoading) {
  Network net({.mode = AdMode::Slow, .loadSeconds = 3.0});
  net.adverts.initialize(kGame, false);
  EXPECT_EQ(net.adverts.counts("video").asked, 0) << "a placement never named has no counts";
  EXPECT_FALSE(net.adverts.isReady("video"));
  EXPECT_EQ(net.adverts.state("video"), PlacementState::Loading);
  net.run(3.0);
  ASSERT_TRUE(net.adverts.isReady("video"));
  auto content = net.adverts.content("video");
  ASSERT_TRUE(content);
  net.adverts.show(*content);
  EXPECT_EQ(net.adverts.state("video"), PlacementState::Showing);
  EXPECT_TRUE(net.adverts.covering());
  EXPECT_FALSE(net.adverts.isReady("video"));
  // Five seconds is the full length of this advert, so it has ended on the last of these ticks and
  // the next load starts from there.
  net.run(5.0);
  EXPECT_FALSE(net.adverts.covering());
  EXPECT_EQ(net.adverts.state("video"), PlacementState::Loading) << "loads its next advert after showing";
  net.run(3.0);
  EXPECT_EQ(net.adverts.state("video"), PlacementState::Ready);
  const gg::AdCounts counts = net.adverts.counts("video");
  // The three isReady calls above, including the two answered no. Reading state or taking content
  // does not add to asked.
  EXPECT_EQ(counts.asked, 3);
  EXPECT_EQ(counts.content, 1);
  EXPECT_EQ(counts.shown, 1);
  EXPECT_EQ(counts.finished, 1);
}

TEST(PlacementStates, NothingLoadsBeforeInitialiseAndASecondOneChangesNothing) {
  Network net({.mode = AdMode::Slow});
  EXPECT_FALSE(net.adverts.isReady("video"));
  // Ten seconds is well past the 3 s of a slow fill, so Loading afterwards means that no load ran.
  net.run(10.0);
  EXPECT_EQ(net.adverts.state("video"), PlacementState::Loading);
  net.adverts.initialize(kGame, false);
  net.run(3.0);
  EXPECT_EQ(net.adverts.state("video"), PlacementState::Ready);
  // The repeat is counted and its test mode is remembered, but the placement that has filled keeps
  // its advert.
  net.adverts.initialize(kGame, true);
  EXPECT_EQ(net.adverts.state("video"), PlacementState::Ready);
  EXPECT_EQ(net.adverts.initializations(), 2);
  EXPECT_TRUE(net.adverts.lastTestMode());
  EXPECT_EQ(net.adverts.lastGameId(), kGame);
}

TEST(PlacementStates, DriverAnswersOverrideTheMode) {
  struct Case {
    AdAnswer answer;
    bool ready;
    bool content;
    bool showable;
  };
  const Case cases[] = {{AdAnswer::Ready, true, true, true},
                        {AdAnswer::NotReady, false, false, false},
                        {AdAnswer::NoContent, true, false, false},
                        {AdAnswer::NotShowable, true, true, false}};
  // Ready would fill by itself and Offline would not, so getting the same answers in both shows
  // the override winning in either direction.
  for (AdMode mode : {AdMode::Ready, AdMode::Offline}) {
    for (const Case& c : cases) {
      Network net({.mode = mode});
      net.adverts.initialize(kGame, false);
      net.adverts.setAnswer("video", c.answer);
      net.run(30.0);
      SCOPED_TRACE(std::string(gg::adModeName(mode)) + " " + std::to_string(int(c.answer)));
      EXPECT_EQ(net.adverts.isReady("video"), c.ready);
      auto content = net.adverts.content("video");
      EXPECT_EQ(bool(content), c.content);
      // Showability can be asked only of content that exists, so the showable value of the rows
      // without content is not compared.
      if (content) {
        EXPECT_EQ(net.adverts.isShowable(*content), c.showable);
      }
    }
  }
}

TEST(PlacementStates, OverrideHoldsWithoutInitialiseAndCanBeWithdrawn) {
  Network net({.mode = AdMode::Ready});
  net.adverts.setAnswer("Sneak1", AdAnswer::Ready);
  EXPECT_TRUE(net.adverts.isReady("Sneak1")) << "the driver's word needs no initialise";
  net.adverts.setAnswer("Sneak1", AdAnswer::NotReady);
  EXPECT_FALSE(net.adverts.isReady("Sneak1"));
  net.adverts.initialize(kGame, false);
  // Ready mode would have filled at once; the later NotReady answer still holds after initialise
  // and after time has passed.
  net.run(10.0);
  EXPECT_FALSE(net.adverts.isReady("Sneak1"));
}

TEST(Showing, OnlyOneAdvertAtATime) {
  Network net;
  net.adverts.initialize(kGame, false);
  ASSERT_TRUE(net.adverts.isReady("video"));
  ASSERT_TRUE(net.adverts.isReady("video2"));
  // Taken before the first advert covers the game, because content gives nothing afterwards. It
  // lets the test try a show that was prepared in time but comes too late.
  auto second = net.adverts.content("video2");
  net.adverts.show(*net.adverts.content("video"));
  EXPECT_FALSE(net.adverts.isReady("video2")) << "nothing can show while an advert covers the game";
  EXPECT_FALSE(net.adverts.content("video2"));
  // The refused show leaves the first advert on screen and is counted as failed, not as shown.
  net.adverts.show(*second);
  EXPECT_EQ(net.adverts.onScreen()->placementId, "video");
  EXPECT_EQ(net.adverts.counts("video2").shown, 0);
  EXPECT_EQ(net.adverts.counts("video2").failed, 1);
}

// Headless, an advert ends by itself after its length with the result set,
// or at closeShowing.
TEST(Showing, HeadlessAdvertsEndByThemselves) {
  struct Case {
    const char* placement;
    double length;
    ShowResult result;
  };
  const Case cases[] = {{"video", 5.0, ShowResult::Finished},
                        {"RaceFinish", 5.0, ShowResult::Failed},
                        {"rewardedVideo", 15.0, ShowResult::Finished},
                        {"RewardTom", 15.0, ShowResult::Skipped}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    Network net;
    net.adverts.initialize(kGame, false);
    net.adverts.setResult(c.result);
    ASSERT_TRUE(net.adverts.isReady(c.placement));
    net.adverts.show(*net.adverts.content(c.placement));
    // Stops one frame short of the end: 5.0 - 0.125 is 39 ticks, leaving exactly 0.125 s.
    net.run(c.length - 0.125);
    ASSERT_TRUE(net.adverts.covering());
    EXPECT_EQ(net.adverts.onScreen()->secondsLeft, 0.125);
    net.run(0.125);
    EXPECT_FALSE(net.adverts.covering());
    const gg::AdCounts counts = net.adverts.counts(c.placement);
    // The comparison yields 1 or 0, so the matching count must be one and the other two must stay
    // zero.
    EXPECT_EQ(counts.finished, c.result == ShowResult::Finished);
    EXPECT_EQ(counts.skipped, c.result == ShowResult::Skipped);
    EXPECT_EQ(counts.failed, c.result == ShowResult::Failed);
  }
}

TEST(Showing, CloseShowingEndsNowWithTheResultSet) {
  Network net;
  net.adverts.initialize(kGame, false);
  net.adverts.setResult(ShowResult::Skipped);
  // No isReady is needed first: content names the placement itself, and in ready mode it fills
  // within that call.
  net.adverts.show(*net.adverts.content("RewardKim"));
  net.run(1.0);
  net.adverts.closeShowing();
  EXPECT_FALSE(net.adverts.covering());
  EXPECT_EQ(net.adverts.counts("RewardKim").skipped, 1);
  net.adverts.closeShowing(); // nothing on screen: nothing happens
  EXPECT_EQ(net.adverts.counts("RewardKim").skipped, 1);
}

// The window's close control.
TEST(Showing, ThePlayerClosesAdvertsByTheirKind) {
  Network net({.mode = AdMode::Ready, .waitForClose = true});
  net.adverts.initialize(kGame, false);

  net.adverts.show(*net.adverts.content("PauseMenu"));
  EXPECT_EQ(net.adverts.onScreen()->kind, AdKind::Interstitial);
  net.run(4.875);
  EXPECT_FALSE(net.adverts.onScreen()->canClose);
  net.adverts.close();
  EXPECT_TRUE(net.adverts.covering()) << "an interstitial cannot be closed before 5 s";
  // 14.875 s have now passed on a 5 s advert; the time left stops at zero instead of going
  // negative.
  net.run(10.0);
  ASSERT_TRUE(net.adverts.covering()) << "windowed, an interstitial waits for the player";
  EXPECT_TRUE(net.adverts.onScreen()->canClose);
  EXPECT_EQ(net.adverts.onScreen()->secondsLeft, 0.0);
  net.adverts.close();
  EXPECT_FALSE(net.adverts.covering());
  EXPECT_EQ(net.adverts.counts("PauseMenu").finished, 1);

  net.adverts.show(*net.adverts.content("RewardDon"));
  // A copy of the card as it stood at the start, before time runs on.
  const gg::AdOnScreen card = *net.adverts.onScreen();
  EXPECT_EQ(card.kind, AdKind::Rewarded);
  EXPECT_TRUE(card.canClose);
  EXPECT_EQ(card.secondsLeft, 15.0);
  net.run(3.0);
  // Closing after 3 of 15 seconds counts as skipped, whereas closing the interstitial after its
  // time counted as finished.
  net.adverts.close();
  EXPECT_FALSE(net.adverts.covering());
  EXPECT_EQ(net.adverts.counts("RewardDon").skipped, 1);

  // The placement can show again straight away because ready mode refills it without a wait. Its
  // counts carry on from the first show.
  net.adverts.show(*net.adverts.content("RewardDon"));
  net.run(15.0);
  EXPECT_FALSE(net.adverts.covering()) << "a rewarded advert ends by itself once watched";
  EXPECT_EQ(net.adverts.counts("RewardDon").finished, 1);
}

TEST(Callbacks, AreQueuedAndOnlyDeliveredByDeliverCallbacks) {
  Network net({.mode = AdMode::Slow, .loadSeconds = 1.0});
  Recorder listener;
  net.adverts.addListener(listener);
  net.adverts.addListener(listener); // once is enough
  net.adverts.initialize(kGame, true);
  net.adverts.isReady("RewardKim");
  net.run(1.0);
  EXPECT_TRUE(listener.heard.empty());
  net.adverts.deliverCallbacks();
  EXPECT_EQ(listener.heard, std::vector<std::string>{"ready RewardKim"});

  listener.heard.clear();
  // Showing by name reports started and finished to listeners; showing a content object does not.
  net.adverts.show("RewardKim");
  EXPECT_TRUE(listener.heard.empty()) << "never from inside the call that caused it";
  net.run(15.0);
  net.adverts.deliverCallbacks();
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"started RewardKim", "finished RewardKim finished"}));

  listener.heard.clear();
  net.adverts.show("RewardKim"); // loading again: it cannot show
  net.adverts.deliverCallbacks();
  // A refused show still sends a finish after the error, so a listener waiting for the end of a
  // show gets one.
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"error", "finished RewardKim failed"}));
  EXPECT_EQ(net.adverts.counts("RewardKim").failed, 1);
  EXPECT_EQ(net.adverts.counts("RewardKim").shown, 1);
}

TEST(Callbacks, ContentShowsAreNotReportedToListeners) {
  Network net;
  Recorder listener;
  net.adverts.initialize(kGame, false);
  net.adverts.addListener(listener);
  net.adverts.show(*net.adverts.content("RewardTom"));
  net.run(15.0);
  net.adverts.deliverCallbacks();
  // Only the fills: the first one, and the next advert after the show.
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"ready RewardTom", "ready RewardTom"}));
}

TEST(Callbacks, ADestroyedListenerHearsNothingAndIsDropped) {
  Network net;
  net.adverts.initialize(kGame, false);
  Recorder stays;
  auto goes = std::make_unique<Recorder>();
  net.adverts.addListener(stays);
  net.adverts.addListener(*goes);
  EXPECT_EQ(net.adverts.listenerCount(), 2);
  // Queues two callbacks, the fill and the start. The advert is still running at delivery, so no
  // finish joins them, which gives the size of 2 below.
  net.adverts.show("rewardedVideo");
  goes.reset(); // its scene was left while the callbacks waited
  net.adverts.deliverCallbacks();
  EXPECT_EQ(net.adverts.listenerCount(), 1);
  EXPECT_EQ(stays.heard.size(), 2u);
}

TEST(Callbacks, ACopiedListenerHasItsOwnLifetime) {
  Network net;
  net.adverts.initialize(kGame, false);
  auto original = std::make_unique<Recorder>();
  // The copy is not registered itself and outlives the original, so its being alive must not be
  // mistaken for the original's.
  Recorder copy = *original;
  net.adverts.addListener(*original);
  original.reset();
  // Queues a ready callback, so that the delivery has something to send to the listener that is
  // gone.
  net.adverts.isReady("video");
  net.adverts.deliverCallbacks(); // would touch freed memory if the copy kept it alive
  EXPECT_EQ(net.adverts.listenerCount(), 0);
}

} // namespace
