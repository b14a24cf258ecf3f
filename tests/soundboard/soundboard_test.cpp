// The soundboard: a hundred sounds that each play once until their page is
// reset, ten pages turned in their exact orders, and an advert asked for on
// every forward turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene_table.h"
#include "platform/audio_source.h"
#include "platform/render/button_look.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/scene_index.h"
#include "shell/sounds/sound_library.h"
#include "soundboard/fart_button_operator.h"
#include "tests/harness.h"

namespace gg {
namespace {

using test::Harness;

// Drives the soundboard by handler name, as its keys do, and checks the sounds, the controls and
// the adverts that result. Sound n of page p sits at index 10 * (p - 1) + n - 1 of fartsAll, and
// its source counts its plays over the life of the scene. `board` belongs to the loaded scene, so
// a test that launches again must look it up again. A fatal failure in SetUp keeps the test body
// from running, so the tests can use `board` unchecked.
struct SoundboardTest : ::testing::Test {
  Harness h{gameScenes()};
  FartButtonOperator* board = nullptr;

  void SetUp() override {
    h.launch(scenes::Soundboard);
    board = h.scene().findComponent<FartButtonOperator>();
    ASSERT_NE(board, nullptr);
  }
  // The assertion leaves only this helper, so the test goes on after an unknown handler, with the
  // name reported.
  void call(const std::string& handler) { ASSERT_TRUE(board->invoke(handler)) << handler; }
  // The index must lie inside fartsAll and the entry must not be null.
  int plays(int index) { return board->fartsAll[std::size_t(index)]->get<AudioSource>()->plays(); }
  bool shown(const char* name) { return h.object(name).activeInScene(); }
};

// Every control a turn switches, by the name the scene gives it.
std::vector<std::string> controlNames() {
  // The first page's arrow and the arrow back to it carry no number. Arrow nextN sits on page N,
  // but prevN sits on page N + 1, so page 3 shows next3 and prev2.
  std::vector<std::string> names{"goBack", "exitMenu", "prev", "next"};
  for (int p = 1; p <= 10; ++p) {
    names.push_back("page" + std::to_string(p));
    names.push_back("page" + std::to_string(p) + "reset");
    if (p == 1) continue;
    names.push_back("prev" + std::to_string(p));
    names.push_back("next" + std::to_string(p));
  }
  // Page 10 is the last, so nothing leads on from it and no page 11 leads back to it. That leaves
  // forty names.
  std::erase(names, "prev10");
  std::erase(names, "next10");
  return names;
}

// The order within each list is part of the expectation: a turn hides its controls first and then
// shows the new ones, each in the order written.
struct TurnCase {
  const char* handler;
  std::vector<const char*> hidden; // in order
  std::vector<const char*> shown;  // in order
  const char* placement;           // asked for in the turn's frame; nullptr: none
};

// The board's turns exactly as designed, written out here on their own so the
// table the board runs from is checked against an independent copy.
const TurnCase kTurns[] = {
    {"NextPG2", {"next", "goBack", "page1reset", "page1"}, {"page2reset", "page2", "next2", "prev", "exitMenu"}, "video"},
    {"NextPG3", {"next2", "prev", "page2reset", "page2"}, {"page3", "page3reset", "next3", "prev2"}, "video2"},
    {"NextPG4", {"next3", "prev2", "page3reset", "page3"}, {"page4", "page4reset", "next4", "prev3"}, "video3"},
    {"NextPG5", {"next4", "prev3", "page4reset", "page4"}, {"page5", "page5reset", "next5", "prev4"}, "video4"},
    {"NextPG6", {"next5", "prev4", "page5reset", "page5"}, {"page6", "page6reset", "next6", "prev5"}, "video5"},
    {"NextPG7", {"next6", "prev5", "page6reset", "page6"}, {"page7", "page7reset", "next7", "prev6"}, "video6"},
    {"NextPG8", {"next7", "prev6", "page7reset", "page7"}, {"page8", "page8reset", "next8", "prev7"}, "video7"},
    {"NextPG9", {"next8", "prev7", "page8reset", "page8"}, {"page9", "page9reset", "next9", "prev8"}, "video8"},
    {"NextPG10", {"next9", "prev8", "page9reset", "page9"}, {"page10", "page10reset", "prev9"}, "video9"},
    {"PrevPG10", {"prev9", "page10", "page10reset"}, {"page9", "page9reset", "next9", "prev8"}, nullptr},
    {"PrevPG9", {"next9", "prev8", "page9reset", "page9"}, {"page8", "page8reset", "next8", "prev7"}, nullptr},
    {"PrevPG8", {"next8", "prev7", "page8reset", "page8"}, {"page7", "page7reset", "next7", "prev6"}, nullptr},
    {"PrevPG7", {"next7", "prev6", "page7reset", "page7"}, {"page6", "page6reset", "next6", "prev5"}, nullptr},
    {"PrevPG6", {"next6", "prev5", "page6reset", "page6"}, {"page5", "page5reset", "next5", "prev4"}, nullptr},
    {"PrevPG5", {"next5", "prev4", "page5reset", "page5"}, {"page4", "page4reset", "next4", "prev3"}, nullptr},
    {"PrevPG4", {"next4", "prev3", "page4reset", "page4"}, {"page3", "page3reset", "next3", "prev2"}, nullptr},
    {"PrevPG3", {"next3", "prev2", "page3reset", "page3"}, {"page2", "page2reset", "next2", "prev"}, nullptr},
    {"PrevPG2", {"next2", "prev", "page2reset", "page2", "exitMenu"}, {"page1", "page1reset", "next", "goBack"}, nullptr},
};

TEST_F(SoundboardTest, EachTurnSwitchesItsControlsInOrderAndOnlyForwardTurnsAskForAnAdvert) {
  std::vector<std::string> log;
  // Every control reports to one shared log, so a control switched by mistake shows up as well as
  // one left out.
  for (const std::string& name : controlNames()) h.object(name.c_str()).add<test::SwitchRecorder>(log);
  const auto asked = [&] {
    int total = 0;
    // Sums all nine placements, so an ask for the wrong advert is noticed. The first is called
    // "video", with no number.
    for (int k = 1; k <= 9; ++k) total += h.adverts.counts(k == 1 ? "video" : "video" + std::to_string(k)).asked;
    return total;
  };

  // Up to page 10 and back down again: each turn starts from the page the one
  // before it left showing.
  for (const TurnCase& turn : kTurns) {
    SCOPED_TRACE(turn.handler);
    log.clear();
    // Taken afresh for each turn, because a placement that is not ready is asked again in later
    // frames and those asks belong to an earlier turn.
    const int askedBefore = asked();
    const int placementBefore = turn.placement ? h.adverts.counts(turn.placement).asked : 0;
    call(turn.handler);

    std::vector<std::string> expected;
    for (const char* name : turn.hidden) expected.push_back(std::string("-") + name);
    for (const char* name : turn.shown) expected.push_back(std::string("+") + name);
    // The whole log is compared, which checks the names, their order and that nothing else was
    // switched.
    EXPECT_EQ(log, expected);
    // The ask is made in the turn itself, before any frame runs.
    EXPECT_EQ(asked() - askedBefore, turn.placement ? 1 : 0);
    if (turn.placement) {
      // One ask in total and one for this placement together mean that no other was asked.
      EXPECT_EQ(h.adverts.counts(turn.placement).asked - placementBefore, 1);
    }
    h.frames(1);
  }
}

TEST_F(SoundboardTest, EveryPlayHandlerPlaysItsOwnSoundOnceUntilItsPageIsReset) {
  for (int p = 1; p <= 10; ++p) {
    for (int n = 1; n <= 10; ++n) {
      const std::string handler = "PlayP" + std::to_string(p) + "A" + std::to_string(n);
      SCOPED_TRACE(handler);
      // For example, PlayP3A5 is 10 * 2 + 5 - 1 = 24.
      const int index = 10 * (p - 1) + n - 1;
      call(handler);
      // The second call must be accepted by the board but play nothing.
      call(handler);
      EXPECT_EQ(plays(index), 1);
      // Only its own sound: the next one along has not played yet.
      if (index < 99) {
        // The loops go up the list, so the next sound has not been called yet. The last sound, 99,
        // has no next one.
        EXPECT_EQ(plays(index + 1), 0);
      }
    }
  }
  // The total catches a sound that was played again by a later handler, after its own check had
  // passed.
  int total = 0;
  for (int i = 0; i < 100; ++i) total += plays(i);
  EXPECT_EQ(total, 100);
}

TEST_F(SoundboardTest, AResetReArmsOnlyItsOwnPageAndAPageTurnReArmsNothing) {
  // This is index 2, and PlayP2A1 below is index 10. Both are spent before page 2 alone is reset.
  call("PlayP1A3");
  call("PlayP2A1");
  call("ResetPage2");
  call("PlayP1A3");
  EXPECT_EQ(plays(2), 1) << "page 2's reset re-armed a sound of page 1";
  // Turning away and back must leave index 2 spent.
  call("NextPG2");
  call("PrevPG2");
  call("PlayP1A3");
  EXPECT_EQ(plays(2), 1) << "a page turn re-armed a sound";
  call("ResetPage1");
  call("PlayP1A3");
  EXPECT_EQ(plays(2), 2);
  // Page 2 has been armed since its reset near the top, and the turns since then must not have
  // changed that, so this is its second play.
  call("PlayP2A1");
  EXPECT_EQ(plays(10), 2) << "page 2's reset did not re-arm its own sound";
}

TEST_F(SoundboardTest, TurningForwardTwiceOntoAPageAsksForItsAdvertTwice) {
  // The answer is set before the turn, so the advert can be shown as soon as it is asked for.
  h.adverts.setAnswer("video", AdAnswer::Ready);
  call("NextPG2");
  call("PrevPG2");
  // The turn back asks for nothing, so the two adverts shown come from the two forward turns.
  call("NextPG2");
  h.frames(1);
  EXPECT_EQ(h.adverts.counts("video").shown, 2);
  // A placement not ready keeps being asked, every 0.25 s, without holding the turn.
  call("NextPG3");
  EXPECT_TRUE(shown("page3"));
  // 31 frames are a little over half a second: the asks fall at 0, 0.25 and 0.5 s, which makes
  // three, and the next is due only at 0.75 s.
  h.frames(31);
  EXPECT_EQ(h.adverts.counts("video2").asked, 3);
  EXPECT_EQ(h.adverts.counts("video2").shown, 0);
}

TEST_F(SoundboardTest, ThePlacementsAreTheDefaultsAndTheAdvertServiceStartsWithTheScene) {
  EXPECT_EQ(h.adverts.initializations(), 1);
  EXPECT_EQ(h.adverts.lastGameId(), std::string(kGameId));
  // Listed in order, because the position in this array gives the name expected below.
  const std::string placements[] = {board->placementId,  board->placementId2, board->placementId3,
                                    board->placementId4, board->placementId5, board->placementId6,
                                    board->placementId7, board->placementId8, board->placementId9};
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(placements[k - 1], k == 1 ? "video" : "video" + std::to_string(k));
  // ShowAd7 asks for placementId7, as the forward turn onto page 8 does.
  call("ShowAd7");
  EXPECT_EQ(h.adverts.counts("video7").asked, 1);
}

TEST_F(SoundboardTest, TheSceneOpensOnPageOneWithEverySoundArmed) {
  for (const std::string& name : controlNames()) {
    // Four of the forty controls are showing at the start, and the other thirty-six must be
    // hidden.
    const bool onPageOne = name == "page1" || name == "page1reset" || name == "next" || name == "goBack";
    EXPECT_EQ(shown(name.c_str()), onPageOne) << name;
  }
  // An armed sound is one whose object is still switched off. The object's own flag is read, not
  // whether it shows in the scene.
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(board->fartsAll[std::size_t(i)]->activeSelf()) << i;
  EXPECT_EQ(h.object("page4/number").get<Text>()->text(), "Page 4 of 10");
  // The first and last keys are matched to entries 0 and 99, so a list shifted by one would fail
  // at an end.
  EXPECT_EQ(h.object("page1/sound1").get<Text>()->text(), test::testSounds().soundboard(0).name);
  EXPECT_EQ(h.object("page10/sound10").get<Text>()->text(), test::testSounds().soundboard(99).name);
}

TEST_F(SoundboardTest, AButtonLooksSpentFromItsPressUntilItsPageIsReset) {
  Object& key = h.object("page1/sound4");
  // Reads the look anew at each call, while `fresh` keeps a copy of the colour from before the
  // press.
  const auto colour = [&] { return key.get<ButtonLook>()->settings.released; };
  const glm::vec4 fresh = colour();
  ASSERT_TRUE(key.get<Button>()->press());
  h.frames(1);
  EXPECT_NE(colour(), fresh);
  // Turning away and back keeps it spent, from the frame it shows again.
  call("NextPG2");
  h.frames(1);
  // No frame runs between this turn and the check, so the key must already look spent when its
  // page comes back.
  call("PrevPG2");
  EXPECT_NE(colour(), fresh);
  // The reset goes through the page's own key, which tests the link from key to handler as well.
  ASSERT_TRUE(h.object("page1reset").get<Button>()->press());
  h.frames(1);
  EXPECT_EQ(colour(), fresh);
}

TEST_F(SoundboardTest, BothWaysOutLeadToTheMainMenu) {
  ASSERT_TRUE(h.object("goBack").get<Button>()->press());
  // The overlay is up while the soundboard is still loaded. The frame after it makes the change.
  EXPECT_TRUE(shown("loadBG"));
  h.frames(1);
  EXPECT_EQ(h.scene().buildIndex(), scenes::MainMenu);

  // The first way out has left the soundboard, so the scene is launched again and `board` looked
  // up in the new one.
  h.launch(scenes::Soundboard);
  board = h.scene().findComponent<FartButtonOperator>();
  // exitMenu appears with the turn onto page 2, and the turn onto page 3 leaves it alone, so it
  // must work from there too.
  call("NextPG2");
  call("NextPG3");
  ASSERT_TRUE(h.object("exitMenu").get<Button>()->press());
  h.frames(1);
  EXPECT_EQ(h.scene().buildIndex(), scenes::MainMenu);
}

TEST_F(SoundboardTest, AShortSoundListCostsOnlyTheMissingSounds) {
  // Leaves indices 0 to 24, which are pages 1 and 2 and half of page 3. The next line adds a gap
  // at index 3.
  board->fartsAll.resize(25);
  board->fartsAll[3] = nullptr;
  testing::internal::CaptureStderr();
  // PlayP1A4 meets the gap, PlayP3A5 the last sound left, PlayP3A6 the first index past the end
  // and PlayP10A10 the far end. The resets cover a page with a gap, a page cut in half and a page
  // with no sounds at all.
  for (const char* handler : {"PlayP1A4", "PlayP3A5", "PlayP3A6", "PlayP10A10", "ResetPage1", "ResetPage3",
                              "ResetPage10", "PlayP1A5"}) {
    // Each handler must still report itself as known, even when its sound is missing.
    call(handler);
  }
  const std::string diagnostics = testing::internal::GetCapturedStderr();
  // The sound just after the gap and the last one in the list still play.
  EXPECT_EQ(plays(4), 1);
  EXPECT_EQ(plays(24), 1);
  // A scene short of sounds is the engine's business: the game log holds
  // only the game's own lines.
  EXPECT_NE(diagnostics.find("gasgiants: The soundboard has no sound object fartsAll[25]"), std::string::npos);
  EXPECT_NE(diagnostics.find("gasgiants: The soundboard has no sound object fartsAll[3]"), std::string::npos);
  EXPECT_TRUE(h.log.entries().empty());
  // The scene must also keep running with the shortened list.
  h.frames(2);
}

// The table alone, with no scene.
TEST(SoundboardHandlers, TheHandlerTableNamesEveryHandlerOnce) {
  // Built in the order of the table: 100 plays, 10 resets, 9 forward turns, 9 turns back and 9
  // adverts, 137 names in all.
  std::vector<std::string> expected;
  for (int p = 1; p <= 10; ++p)
    for (int n = 1; n <= 10; ++n) expected.push_back("PlayP" + std::to_string(p) + "A" + std::to_string(n));
  for (int p = 1; p <= 10; ++p) expected.push_back("ResetPage" + std::to_string(p));
  // The number means different things in the two directions: NextPG2 goes to page 2, while PrevPG2
  // leaves it. Neither exists for page 1.
  for (int k = 2; k <= 10; ++k) expected.push_back("NextPG" + std::to_string(k));
  for (int k = 2; k <= 10; ++k) expected.push_back("PrevPG" + std::to_string(k));
  for (int k = 1; k <= 9; ++k) expected.push_back(k == 1 ? "ShowAd" : "ShowAd" + std::to_string(k));
  std::vector<std::string> names;
  for (const auto& handler : FartButtonOperator::handlers()) names.emplace_back(handler.name);
  // Comparing the full lists catches a missing, doubled or misplaced name alike.
  EXPECT_EQ(names, expected);
}

} // namespace
} // namespace gg
