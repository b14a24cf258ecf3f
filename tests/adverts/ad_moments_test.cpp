// Advert moments in running scenes: the shared wait-then-show sequence, the
// listener callbacks, and the game standing still under an advert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/adverts/local_adverts.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "shell/ad_settings.h"
#include "shell/show_ad_when_ready.h"

namespace {

using gg::AdAnswer;
using gg::AdMode;
using gg::AdSettings;
using gg::ShowResult;

// A frame of 1/64 s: sums of it are exact, so poll times land on the frame.
constexpr double kFrame = 1.0 / 64;

// What the scenes of one test are made of; set before launch.
struct Setup {
  std::vector<std::string> moments = {}; // one advert moment per entry, started at scene start
  std::string watched = "RewardKim"; // the listener's placement
  // In its first frame, the listener names its placement, shows it if asked
  // to, and leaves the scene, all after that frame's callbacks went out.
  bool watcherLeaves = false;
  bool watcherShows = false;
};
Setup setup;

// Everything a listener heard, kept outside it so that it outlives its scene.
std::vector<std::string> heard;

// A scene controller with advert moments, as the game's classes have them.
class AdMoments : public gg::Behaviour<AdMoments> {
public:
  static constexpr std::string_view Kind = "AdMoments";
  int shown = 0;
  int endedSilently = 0;

protected:
  void start() override {
    adverts().initialize(std::string(gg::kGameId), false);
    for (const std::string& placement : setup.moments) startSequence(ShowAdWhenReady(placement));
  }

private:
  gg::Task<> ShowAdWhenReady(std::string placement) {
    const bool requested = co_await gg::showAdWhenReady(adverts(), placement);
    ++(requested ? shown : endedSilently);
  }
};

// Counts the game frames it is given.
class FrameCounter : public gg::Behaviour<FrameCounter> {
public:
  static constexpr std::string_view Kind = "FrameCounter";
  int updates = 0;

protected:
  void update() override { ++updates; }
};

// A listener on the character-select screen's pattern.
class Watcher : public gg::Behaviour<Watcher>, public gg::AdListener {
public:
  static constexpr std::string_view Kind = "Watcher";

  void OnAdReady(const std::string& id) override { note("ready " + id); }
  void OnAdStarted(const std::string& id) override { note("started " + id); }
  void OnAdFinished(const std::string& id, ShowResult result) override {
    note("finished " + id + (result == ShowResult::Finished ? " finished" : result == ShowResult::Skipped ? " skipped" : " failed"));
  }
  void OnAdError(const std::string&) override { note("error"); }

protected:
  void start() override {
    if (!setup.watcherLeaves) adverts().isReady(setup.watched);
    adverts().addListener(*this);
    adverts().initialize(std::string(gg::kGameId), true);
  }

  void update() override {
    if (!setup.watcherLeaves || acted_) return;
    acted_ = true;
    adverts().isReady(setup.watched);
    if (setup.watcherShows) adverts().show(setup.watched);
    engine().loadScene(1);
  }

private:
  bool acted_ = false;

  // Which game frame a callback arrived in.
  void note(const std::string& what) { heard.push_back(what + " @" + std::to_string(time().frame())); }
};

void buildMoments(gg::Scene& s) {
  auto& o = s.create("controller");
  o.add<AdMoments>();
  o.add<FrameCounter>();
}
void buildEmpty(gg::Scene& s) { s.create("nothing"); }
void buildWatcher(gg::Scene& s) { s.create("button").add<Watcher>(); }

struct Game {
  explicit Game(AdSettings settings, Setup scenes, uint64_t seed = 1)
      : random(seed), adverts(std::move(settings), random),
        engine(gg::Services{store, random, log, audio, adverts, input}, {buildMoments, buildEmpty, buildWatcher}) {
    setup = std::move(scenes);
    heard.clear();
  }
  void launch(int scene) { engine.launch(scene); }
  void run(double realSeconds) {
    for (int i = 0; i < int(realSeconds / kFrame + 0.5); ++i) engine.frame(kFrame);
  }
  AdMoments& moments() { return *engine.scene().findComponent<AdMoments>(); }
  gg::AdCounts counts(const std::string& placement) { return adverts.counts(placement); }

  gg::MemoryStore store;
  gg::Random random;
  gg::Log log{false};
  gg::SilentAudio audio;
  gg::LocalAdverts adverts;
  gg::Input input;
  gg::Engine engine;
};

TEST(ShowAdWhenReady, AReadyPlacementShowsInTheSameFrame) {
  Game game({.mode = AdMode::Ready}, {.moments = {"RaceFinish"}});
  game.launch(0); // the scene starts, and its advert moment comes
  EXPECT_EQ(game.counts("RaceFinish").asked, 1);
  EXPECT_EQ(game.counts("RaceFinish").shown, 1);
  EXPECT_EQ(game.moments().shown, 1);
  EXPECT_TRUE(game.adverts.covering());
}

// One query at once, then one per 0.25 s of scaled time, whatever real time
// does; at a time scale of 0 only the first.
TEST(ShowAdWhenReady, AsksOncePerQuarterSecondOfScaledTime) {
  struct Case {
    double timeScale;
    int asksIn4RealSeconds;
  };
  const Case cases[] = {{1.0, 1 + 16}, {0.5, 1 + 8}, {0.25, 1 + 4}, {0.0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeScale);
    Game game({.mode = AdMode::Offline}, {.moments = {"Sneak1"}});
    game.launch(0);
    EXPECT_EQ(game.counts("Sneak1").asked, 1) << "the first ask is made in the frame the moment comes";
    game.engine.clock().setTimeScale(c.timeScale);
    game.run(4.0);
    EXPECT_EQ(game.counts("Sneak1").asked, c.asksIn4RealSeconds);
    EXPECT_EQ(game.counts("Sneak1").shown, 0);
  }
}

TEST(ShowAdWhenReady, AsksAgainWhenTimeRunsAgainAndShowsOnTheNextAsk) {
  Game game({.mode = AdMode::Offline}, {.moments = {"video"}});
  game.launch(0);
  game.engine.clock().setTimeScale(0.0);
  game.run(10.0);
  EXPECT_EQ(game.counts("video").asked, 1);
  game.engine.clock().setTimeScale(1.0);
  game.adverts.setAnswer("video", AdAnswer::Ready);
  game.run(0.25 - kFrame);
  EXPECT_EQ(game.counts("video").shown, 0) << "nothing is polled every frame";
  game.engine.frame(kFrame);
  EXPECT_EQ(game.counts("video").asked, 2);
  EXPECT_EQ(game.counts("video").shown, 1);
}

TEST(ShowAdWhenReady, MissingOrOtherContentEndsSilently) {
  for (AdAnswer answer : {AdAnswer::NoContent, AdAnswer::NotShowable}) {
    SCOPED_TRACE(int(answer));
    Game game({.mode = AdMode::Ready}, {.moments = {"PauseMenu"}});
    game.adverts.setAnswer("PauseMenu", answer);
    game.launch(0);
    game.run(2.0);
    EXPECT_EQ(game.moments().endedSilently, 1);
    EXPECT_EQ(game.moments().shown, 0);
    const gg::AdCounts counts = game.counts("PauseMenu");
    EXPECT_EQ(counts.asked, 1) << "nothing is retried";
    EXPECT_EQ(counts.content, 1);
    EXPECT_EQ(counts.shown + counts.failed, 0);
    EXPECT_TRUE(game.log.entries().empty());
    EXPECT_EQ(game.engine.scene().scheduler().size(), 0u);
  }
}

TEST(ShowAdWhenReady, TwoMomentsForOnePlacementBothShow) {
  Game game({.mode = AdMode::Ready}, {.moments = {"video", "video"}});
  game.launch(0);
  EXPECT_EQ(game.counts("video").shown, 1) << "one advert at a time";
  game.run(5.0);  // the first advert runs its 5 s
  game.run(0.5);  // the second moment's next ask finds the placement filled again
  EXPECT_EQ(game.counts("video").shown, 2);
  EXPECT_EQ(game.moments().shown, 2);
}

TEST(ShowAdWhenReady, NineQuickPageTurnsShowNineAdverts) {
  std::vector<std::string> pages = {"video"};
  for (int n = 2; n <= 9; ++n) pages.push_back("video" + std::to_string(n));
  Game game({.mode = AdMode::Slow}, {.moments = pages});
  game.launch(0);
  game.run(60.0);
  for (const std::string& placement : pages) EXPECT_EQ(game.counts(placement).shown, 1) << placement;
  EXPECT_EQ(game.moments().shown, 9);
}

TEST(ShowAdWhenReady, LeavingTheSceneEndsThePoll) {
  Game game({.mode = AdMode::Offline}, {.moments = {"Sneak3"}});
  game.launch(0);
  game.run(1.0);
  const int asked = game.counts("Sneak3").asked;
  game.engine.loadScene(1);
  game.engine.frame(kFrame);
  game.adverts.setAnswer("Sneak3", AdAnswer::Ready);
  game.run(5.0);
  EXPECT_EQ(game.counts("Sneak3").asked, asked);
  EXPECT_EQ(game.counts("Sneak3").shown, 0);
}

// How long play goes before a waiting moment shows, by `--ads` mode.
TEST(ShowAdWhenReady, TheAdsModeDecidesWhenTheMomentShows) {
  struct Case {
    AdMode mode;
    double earliest, latest; // real seconds after the scene starts; -1: never
  };
  const Case cases[] = {{AdMode::Ready, 0.0, 0.0}, {AdMode::Slow, 3.0, 3.25}, {AdMode::Offline, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(gg::adModeName(c.mode)));
    Game game({.mode = c.mode}, {.moments = {"Sneak2"}});
    game.launch(0);
    double shownAt = game.counts("Sneak2").shown ? 0.0 : -1;
    for (int f = 1; f <= 60 * 64 && shownAt < 0; ++f) {
      game.engine.frame(kFrame);
      if (game.counts("Sneak2").shown) shownAt = f * kFrame;
    }
    EXPECT_GE(shownAt, c.earliest);
    EXPECT_LE(shownAt, c.latest);
  }
}

TEST(Covering, TheGameStandsStillWhileAnAdvertShows) {
  Game game({.mode = AdMode::Ready}, {.moments = {"Sneak4"}});
  game.launch(0);
  ASSERT_TRUE(game.adverts.covering());
  auto& counter = *game.engine.scene().findComponent<FrameCounter>();
  const double gameTime = game.engine.clock().time();
  const int updates = counter.updates;

  game.run(5.0 - kFrame);
  EXPECT_TRUE(game.adverts.covering());
  EXPECT_EQ(game.engine.clock().time(), gameTime) << "no game time passes under an advert";
  EXPECT_EQ(counter.updates, updates) << "no game frame runs under an advert";
  EXPECT_DOUBLE_EQ(game.adverts.onScreen()->secondsShown, 5.0 - kFrame);

  game.engine.frame(kFrame); // the advert has run its 5 s of real time
  EXPECT_FALSE(game.adverts.covering());
  EXPECT_EQ(game.engine.clock().time(), gameTime + kFrame);
  EXPECT_EQ(counter.updates, updates + 1);
  EXPECT_EQ(game.counts("Sneak4").finished, 1);
}

TEST(Callbacks, ArriveOnTheNextFrame) {
  Game game({.mode = AdMode::Ready}, {.watched = "RewardKim"});
  game.launch(2); // start-up: asks, and the placement fills at once
  EXPECT_TRUE(heard.empty());
  game.engine.frame(kFrame);
  EXPECT_EQ(heard, std::vector<std::string>{"ready RewardKim @1"});

  heard.clear();
  game.adverts.show("RewardKim"); // as a button press in frame 1 would
  game.run(15.0);                 // covered: frame 2 waits for the advert to end
  EXPECT_EQ(heard, (std::vector<std::string>{"started RewardKim @2", "finished RewardKim finished @2",
                                             "ready RewardKim @2"}));
}

// The listener's scene is left while its callbacks wait: it hears none of
// them (and the sanitizer build proves nothing touches it).
TEST(Callbacks, NeverReachAListenerWhoseSceneWasLeft) {
  struct Case {
    const char* name;
    AdMode mode;
    bool show;
  };
  const Case cases[] = {{"fill queued", AdMode::Ready, false},
                        {"failed show queued", AdMode::Offline, true},
                        {"advert still on screen", AdMode::Ready, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game({.mode = c.mode}, {.watched = "RewardTom", .watcherLeaves = true, .watcherShows = c.show});
    game.launch(2);
    game.engine.frame(kFrame); // queues a callback and leaves
    game.run(20.0);
    EXPECT_EQ(game.engine.scene().buildIndex(), 1);
    EXPECT_TRUE(heard.empty()) << heard.front();
    EXPECT_EQ(game.adverts.listenerCount(), 0);
  }
}

} // namespace
