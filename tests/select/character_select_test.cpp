// The character-select scene where a script cannot see: which bank entry a
// tap sounds, how long a voice snippet lasts, what reaches the reward
// components, and what a late grant may bring back.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/scene_table.h"
#include "platform/adverts/local_adverts.h"
#include "platform/audio/memory_audio.h"
#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "select/character_selection.h"
#include "select/rewarded_process.h"
#include "shell/reward_points.h"
#include "shell/run_state.h"
#include "shell/scene_index.h"
#include "tests/harness.h"

namespace gg {
namespace {

// Runs the character-select scene on in-memory services, in steps of a sixtieth of a second. Each
// test builds its own SelectRig, acts by pressing buttons, invoking handlers by name or steering
// the advert network, and then looks at the run state, the store, the log and which objects are
// active. Adverts need frames in between: a new answer reaches a button, and a closed advert its
// listeners, only when the engine has stepped on.
constexpr double kFrame = 1.0 / 60.0;

// The real game on memory services: the headless audio output, so voices
// end on the audio clock, and the local advert network, offline until a
// test says a placement is ready.
struct SelectRig {
  // The order of the members matters: adverts is built from random, and the engine from all the
  // services. Being last, the engine is also destroyed first, while the services still exist.
  MemoryStore store;
  Random random{5};
  Log log{false};
  MemoryAudio audio{MemoryAudioSettings{.keepOutput = false}};
  LocalAdverts adverts{AdSettings{.mode = AdMode::Offline}, random};
  Input input;
  RunState run;
  Engine engine{Services{.store = store, .random = random, .log = log, .audio = audio, .adverts = adverts, .input = input, .game = &run},
                gameScenes()};

  // The scene is already launched when a test gets the rig. A test that wants the scene to start
  // from a changed store has to write to it and launch again.
  SelectRig() {
    run.sounds = &test::testSounds();
    engine.launch(scenes::CharacterSelect);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) engine.frame(kFrame);
  }
  Object& object(const char* name) {
    Object* found = engine.scene().find(name);
    EXPECT_TRUE(found) << name;
    return *found;
  }
  // Presses the button itself without asking the layout, so it does not show whether a tap on the
  // screen would land there.
  bool press(const char* name) { return object(name).get<Button>()->press(); }
  bool active(const char* name) { return object(name).activeInScene(); }
  CharacterSelection& selection() { return *engine.scene().findComponent<CharacterSelection>(); }
  RewardedProcess& rewards() { return *engine.scene().findComponent<RewardedProcess>(); }
  // Counts only entries marked as warnings whose whole text matches.
  int warnings(std::string_view text) const {
    return int(std::count_if(log.entries().begin(), log.entries().end(),
                             [&](const Log::Entry& e) { return e.warning && e.text == text; }));
  }
};

// Which of a bank's objects the taps have switched on, by their place in the
// shuffled bank.
std::vector<bool> sounded(const std::vector<Object*>& bank) {
  std::vector<bool> on;
  for (Object* entry : bank) on.push_back(entry->activeSelf());
  return on;
}

TEST(CharacterTaps, TheFirstTapSoundsTheFirstEntryLaterOnesTheSecondAndNeverPastTheEnd) {
  const struct {
    size_t bank;
    int taps;
    // The expected switches of the leading entries only; the actual list is cut to the same length
    // before the two are compared.
    std::vector<bool> on;
  } cases[] = {
      {20, 1, {true, false, false}},
      {20, 3, {true, true, false}},
      {2, 5, {true, true}},
      {1, 1, {true}},
      {1, 3, {true}},  // a bank of one plays what it has
      {0, 3, {}},      // an empty bank plays nothing
  };
  for (const auto& c : cases) {
    SelectRig rig;
    std::vector<Object*>& bank = rig.selection().fartsBob;
    // Keeps hold of the entries about to be dropped from the bank. They are still in the scene, so
    // a tap that reached beyond the shortened bank would show on them. The bank must start with at
    // least 20 entries, the largest size in the table.
    const std::vector<Object*> left(bank.begin() + long(c.bank), bank.end());
    bank.resize(c.bank);
    for (int i = 0; i < c.taps; ++i) EXPECT_TRUE(rig.selection().invoke("PlayBob"));
    std::vector<bool> on = sounded(bank);
    on.resize(c.on.size());
    EXPECT_EQ(on, c.on) << c.bank << " entries, " << c.taps << " taps";
    for (Object* outside : left) EXPECT_FALSE(outside->activeSelf()) << "a tap read past the bank's end";
    if (c.bank > 3) {
      // Three taps give min(3, 2) = 2, as every tap after the first goes to the second entry.
      EXPECT_EQ(std::count(on.begin(), on.end(), true), std::min(c.taps, 2));
    }
  }
}

TEST(CharacterTaps, EachCharactersTapSoundsItsOwnBank) {
  SelectRig rig;
  ASSERT_TRUE(rig.press("tapKim"));
  EXPECT_TRUE(rig.selection().fartsKim[0]->activeSelf());
  EXPECT_EQ(rig.selection().fartsKim[0]->get<AudioSource>()->plays(), 1);
  for (Object* entry : rig.selection().fartsJim) EXPECT_FALSE(entry->activeSelf());
  EXPECT_TRUE(rig.selection().kim1);
  EXPECT_FALSE(rig.selection().jim1);
}

TEST(VoiceSnippet, StartsOneAndAHalfSecondsInAndStopsOnTheAudioClock) {
  const struct {
    const char* select;
    const char* voice;
    double seconds;
  } cases[] = {{"selectJim", "jimVoice", 1.5}, {"selectTom", "tomVoice", 2.0}};
  for (const auto& c : cases) {
    SelectRig rig;
    // Tom's button needs a saved point, and the scene has to be launched again to pick it up.
    rig.store.write("SavedPointsTom", 1);
    rig.engine.launch(scenes::CharacterSelect);
    ASSERT_TRUE(rig.press(c.select)) << c.select;
    AudioSource& voice = *rig.object(c.voice).get<AudioSource>();
    EXPECT_TRUE(voice.isPlaying());
    // For Jim this is about 84 frames, (1.5 - 0.1) * 60, which puts the voice near 1.5 + 1.4 = 2.9
    // s into its clip. The next 12 or so frames carry it about 0.1 s beyond the end of the
    // snippet.
    const int almost = int((c.seconds - 0.1) / kFrame);
    rig.frames(almost);
    EXPECT_TRUE(voice.isPlaying()) << c.voice;
    EXPECT_NEAR(voice.position(), 1.5 + almost * kFrame, 0.02) << c.voice;
    rig.frames(int(0.2 / kFrame));
    EXPECT_FALSE(voice.isPlaying()) << c.voice << " runs past its snippet";
  }
}

TEST(PickSequence, TheOverlayShowsInTheFrameTheRaceIsAskedFor) {
  SelectRig rig;
  bool overlay = false;
  int32_t picked = 0;
  // The hook runs while the old scene is still there, the last moment at which its overlay can be
  // looked up.
  rig.engine.setBeforeSceneLoad([&] {
    overlay = rig.active("loadBG") && rig.active("loading");
    picked = rig.run.CharacterType;
  });
  ASSERT_TRUE(rig.press("selectJim"));
  // The race is due after about 240 frames, or 4 s. Stopping at 239 and then at 241 leaves a frame
  // on either side for the rounding of the added frame times.
  rig.frames(239);
  EXPECT_EQ(rig.engine.scene().buildIndex(), scenes::CharacterSelect);
  EXPECT_FALSE(overlay);
  rig.frames(2);
  EXPECT_TRUE(overlay);
  EXPECT_EQ(picked, 1);
  EXPECT_EQ(rig.engine.scene().buildIndex(), scenes::Race);
}

// Kim's video button, pressed with her placement filled and the outcome set.
void watchKim(SelectRig& rig, ShowResult result) {
  rig.adverts.setAnswer("RewardKim", AdAnswer::Ready);
  rig.frames(1); // the fill reaches the button
  // The outcome has to be set before closeShowing(), which ends the advert with it.
  rig.adverts.setResult(result);
  // A failed ASSERT leaves only this helper; the test that called it carries on.
  ASSERT_TRUE(rig.press("videoKim"));
  rig.adverts.closeShowing();
  rig.frames(1); // the outcome reaches the listeners
}

TEST(RewardComponents, OnlyTheComponentOfTheReportedPlacementActs) {
  SelectRig rig;
  EXPECT_FALSE(rig.object("videoKim").get<Button>()->interactable()) << "not until the advert fills";
  watchKim(rig, ShowResult::Finished);
  EXPECT_EQ(rig.run.TotalPointsKim, 1);
  EXPECT_EQ(rig.store.read("SavedPointsKim"), 1);
  // Bob's points are the ones in TotalPoints, the field without a name at its end.
  EXPECT_EQ(rig.run.TotalPoints, 0) << "one of Kim's adverts unlocked Bob";
  EXPECT_EQ(rig.run.TotalPointsDon, 0);
  EXPECT_EQ(rig.run.TotalPointsTom, 0);
  EXPECT_TRUE(rig.active("selectKim"));
  EXPECT_FALSE(rig.active("selectBob"));
  EXPECT_FALSE(rig.active("unlockKim"));
  EXPECT_TRUE(rig.active("unlockBob"));
}

TEST(RewardComponents, ASkipClosesThePanelAndAFailureWarnsOnce) {
  SelectRig rig;
  EXPECT_TRUE(rig.rewards().invoke("KimUnlock"));
  // The panel opens with a delay; 200 frames are about 3.3 s.
  rig.frames(200);
  ASSERT_TRUE(rig.active("unlockPanel"));
  watchKim(rig, ShowResult::Failed);
  // Four reward components listen to the service, so a warning from each would make this 4.
  EXPECT_EQ(rig.warnings("The ad did not finish due to an error"), 1);
  EXPECT_TRUE(rig.active("unlockPanel")) << "a failure leaves the panel open";
  // A skipped advert of a placement no reward component shows closes nothing ...
  rig.adverts.setAnswer("video", AdAnswer::Ready);
  rig.frames(1);
  rig.adverts.setResult(ShowResult::Skipped);
  rig.adverts.show("video");
  rig.adverts.closeShowing();
  rig.frames(1);
  EXPECT_TRUE(rig.active("unlockPanel")) << "a reward component acted on another placement's advert";
  // ... and Kim's own skip closes it, granting nothing.
  watchKim(rig, ShowResult::Skipped);
  EXPECT_FALSE(rig.active("unlockPanel"));
  EXPECT_EQ(rig.run.TotalPointsKim, 0);
  EXPECT_EQ(rig.store.read("SavedPointsKim"), 0);
}

TEST(RewardComponents, LeaveTheAdvertServiceWithTheirScene) {
  SelectRig rig;
  rig.frames(1);
  EXPECT_EQ(rig.adverts.listenerCount(), 4);
  rig.adverts.setAnswer("RewardKim", AdAnswer::Ready);
  // The advert is shown only after the scene has gone, so a listener left behind would be caught
  // granting the point.
  rig.engine.loadScene(scenes::MainMenu);
  rig.frames(1);
  rig.adverts.show("RewardKim");
  rig.adverts.closeShowing();
  rig.frames(2); // the finished advert is reported to nobody
  EXPECT_EQ(rig.adverts.listenerCount(), 0);
  EXPECT_EQ(rig.run.TotalPointsKim, 0);
  EXPECT_EQ(rig.store.read("SavedPointsKim"), 0);
}

TEST(YesPath, GrantsOnTheRequestToShowTwiceForTwoPressesAndAfterNo) {
  SelectRig rig;
  EXPECT_TRUE(rig.rewards().invoke("DonYes"));
  EXPECT_TRUE(rig.rewards().invoke("DonYes"));
  rig.rewards().NoClicked();
  EXPECT_TRUE(rig.rewards().donClicked);
  rig.frames(30);
  EXPECT_EQ(rig.run.TotalPointsDon, 0);
  // Ready after No: each waiting press still shows its advert and grants.
  rig.adverts.setAnswer("RewardDon", AdAnswer::Ready);
  // The point is there while the first advert is still open: the request to show grants it, not
  // the outcome.
  rig.frames(15);
  EXPECT_EQ(rig.adverts.counts("RewardDon").shown, 1);
  EXPECT_EQ(rig.run.TotalPointsDon, 1);
  // A skip grants nothing by itself, so the second point can only come from the second waiting
  // press, whose advert follows once the first is closed.
  rig.adverts.setResult(ShowResult::Skipped); // however it ends
  rig.adverts.closeShowing();
  rig.frames(15);
  EXPECT_EQ(rig.adverts.counts("RewardDon").shown, 2);
  EXPECT_EQ(rig.run.TotalPointsDon, 2);
  EXPECT_EQ(rig.store.read("SavedPointsDon"), 2);
  EXPECT_TRUE(rig.active("selectDon"));
}

TEST(YesPath, AGrantAfterAPickBringsBackNoSelectButton) {
  SelectRig rig;
  EXPECT_TRUE(rig.rewards().invoke("TomYes"));
  ASSERT_TRUE(rig.press("selectJim"));
  rig.adverts.setAnswer("RewardTom", AdAnswer::Ready);
  // 15 frames are enough for the waiting request to go through and far fewer than the pick needs
  // to load the race, so the select scene can still be examined.
  rig.frames(15);
  EXPECT_EQ(rig.run.TotalPointsTom, 1) << "the point is kept";
  EXPECT_EQ(rig.store.read("SavedPointsTom"), 1);
  EXPECT_FALSE(rig.active("selectTom")) << "a second pick would be possible";
  EXPECT_FALSE(rig.active("unlockTom"));
}

TEST(UnlockPanel, TakesTheTapsThatLandOnItWhileItsButtonsTakeTheirOwn) {
  SelectRig rig;
  const Layout layout({1920, 1080});
  // Gives the name of the button that a tap on the middle of the named object would reach, which
  // may belong to something lying over it.
  const auto landsOn = [&](const char* name) {
    const Button* hit = layout.buttonAt(rig.engine.scene(), layout.rectOf(rig.object(name)).centre());
    return hit ? hit->object().name() : std::string("nothing");
  };
  EXPECT_EQ(landsOn("unlockKim"), "unlockKim") << "the lock, not the figure's tap area under it";
  EXPECT_EQ(landsOn("videoKim"), "videoKim");
  EXPECT_TRUE(rig.rewards().invoke("BobUnlock"));
  rig.frames(190);
  EXPECT_EQ(landsOn("unlockKim"), "unlockPanel") << "a tap went through the panel";
  EXPECT_EQ(landsOn("tapDon"), "unlockPanel");
  EXPECT_EQ(landsOn("buttonYesBob"), "buttonYesBob");
  EXPECT_EQ(landsOn("buttonNo"), "buttonNo");
  // The panel has a button, which is what makes buttonAt() stop there, but pressing it returns
  // false.
  EXPECT_FALSE(rig.press("unlockPanel")) << "the panel itself does nothing";
}

} // namespace
} // namespace gg
