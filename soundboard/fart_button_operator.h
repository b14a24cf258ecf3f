#pragma once
// The soundboard's brain: a hundred fart sounds on ten pages of ten buttons.
// A sound button plays its sound once; the page's reset makes its ten sounds
// playable again; the forward and back controls turn the pages, and every
// forward turn asks for an interstitial advert without waiting for it.
//
// A sound plays by activating its sound object, so a sound whose object is
// still active plays nothing until its page is reset. Page turns only show
// and hide controls and panels; they never touch a sound object.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "shell/ad_settings.h"

namespace gg {

class Object;

class FartButtonOperator : public Behaviour<FartButtonOperator> {
public:
  static constexpr std::string_view Kind = "FartButtonOperator";
  // Every public handler below, by its name.
  static std::span<const Handler<FartButtonOperator>> handlers();

  static constexpr int kPages = 10;
  static constexpr int kSoundsPerPage = 10;

  // The advert placements of the nine forward turns: placementId for the turn
  // from page 1 to 2, ..., placementId9 for the turn from page 9 to 10.
  std::string placementId = "video";
  std::string placementId2 = "video2";
  std::string placementId3 = "video3";
  std::string placementId4 = "video4";
  std::string placementId5 = "video5";
  std::string placementId6 = "video6";
  std::string placementId7 = "video7";
  std::string placementId8 = "video8";
  std::string placementId9 = "video9";

  // The board's heading; the soundboard itself never switches it.
  Object* over100farts = nullptr;
  Object* goBack = nullptr;   // the way out, on page 1 only
  Object* exitMenu = nullptr; // the way out on pages 2 to 10
  // Back controls: prev on page 2, prev2 on page 3, ..., prev9 on page 10.
  Object* prev = nullptr;
  Object* prev2 = nullptr;
  Object* prev3 = nullptr;
  Object* prev4 = nullptr;
  Object* prev5 = nullptr;
  Object* prev6 = nullptr;
  Object* prev7 = nullptr;
  Object* prev8 = nullptr;
  Object* prev9 = nullptr;
  // Forward controls: next on page 1, next2 on page 2, ..., next9 on page 9.
  Object* next = nullptr;
  Object* next2 = nullptr;
  Object* next3 = nullptr;
  Object* next4 = nullptr;
  Object* next5 = nullptr;
  Object* next6 = nullptr;
  Object* next7 = nullptr;
  Object* next8 = nullptr;
  Object* next9 = nullptr;
  // The ten page panels, each with its ten sound buttons.
  Object* page1 = nullptr;
  Object* page2 = nullptr;
  Object* page3 = nullptr;
  Object* page4 = nullptr;
  Object* page5 = nullptr;
  Object* page6 = nullptr;
  Object* page7 = nullptr;
  Object* page8 = nullptr;
  Object* page9 = nullptr;
  Object* page10 = nullptr;
  // The hundred sound objects: sound n of page p is entry 10 (p - 1) + n - 1.
  // The scene must not put them under a page panel, or hiding the page would
  // silence them and showing it again would replay them.
  std::vector<Object*> fartsAll;
  // Each page's reset control, shown and hidden with its page.
  Object* page1reset = nullptr;
  Object* page2reset = nullptr;
  Object* page3reset = nullptr;
  Object* page4reset = nullptr;
  Object* page5reset = nullptr;
  Object* page6reset = nullptr;
  Object* page7reset = nullptr;
  Object* page8reset = nullptr;
  Object* page9reset = nullptr;
  Object* page10reset = nullptr;

  // Plays sound n of page p: PlayP<p>A<n>.
  void PlayP1A1() { play(1, 1); }
  void PlayP1A2() { play(1, 2); }
  void PlayP1A3() { play(1, 3); }
  void PlayP1A4() { play(1, 4); }
  void PlayP1A5() { play(1, 5); }
  void PlayP1A6() { play(1, 6); }
  void PlayP1A7() { play(1, 7); }
  void PlayP1A8() { play(1, 8); }
  void PlayP1A9() { play(1, 9); }
  void PlayP1A10() { play(1, 10); }
  void PlayP2A1() { play(2, 1); }
  void PlayP2A2() { play(2, 2); }
  void PlayP2A3() { play(2, 3); }
  void PlayP2A4() { play(2, 4); }
  void PlayP2A5() { play(2, 5); }
  void PlayP2A6() { play(2, 6); }
  void PlayP2A7() { play(2, 7); }
  void PlayP2A8() { play(2, 8); }
  void PlayP2A9() { play(2, 9); }
  void PlayP2A10() { play(2, 10); }
  void PlayP3A1() { play(3, 1); }
  void PlayP3A2() { play(3, 2); }
  void PlayP3A3() { play(3, 3); }
  void PlayP3A4() { play(3, 4); }
  void PlayP3A5() { play(3, 5); }
  void PlayP3A6() { play(3, 6); }
  void PlayP3A7() { play(3, 7); }
  void PlayP3A8() { play(3, 8); }
  void PlayP3A9() { play(3, 9); }
  void PlayP3A10() { play(3, 10); }
  void PlayP4A1() { play(4, 1); }
  void PlayP4A2() { play(4, 2); }
  void PlayP4A3() { play(4, 3); }
  void PlayP4A4() { play(4, 4); }
  void PlayP4A5() { play(4, 5); }
  void PlayP4A6() { play(4, 6); }
  void PlayP4A7() { play(4, 7); }
  void PlayP4A8() { play(4, 8); }
  void PlayP4A9() { play(4, 9); }
  void PlayP4A10() { play(4, 10); }
  void PlayP5A1() { play(5, 1); }
  void PlayP5A2() { play(5, 2); }
  void PlayP5A3() { play(5, 3); }
  void PlayP5A4() { play(5, 4); }
  void PlayP5A5() { play(5, 5); }
  void PlayP5A6() { play(5, 6); }
  void PlayP5A7() { play(5, 7); }
  void PlayP5A8() { play(5, 8); }
  void PlayP5A9() { play(5, 9); }
  void PlayP5A10() { play(5, 10); }
  void PlayP6A1() { play(6, 1); }
  void PlayP6A2() { play(6, 2); }
  void PlayP6A3() { play(6, 3); }
  void PlayP6A4() { play(6, 4); }
  void PlayP6A5() { play(6, 5); }
  void PlayP6A6() { play(6, 6); }
  void PlayP6A7() { play(6, 7); }
  void PlayP6A8() { play(6, 8); }
  void PlayP6A9() { play(6, 9); }
  void PlayP6A10() { play(6, 10); }
  void PlayP7A1() { play(7, 1); }
  void PlayP7A2() { play(7, 2); }
  void PlayP7A3() { play(7, 3); }
  void PlayP7A4() { play(7, 4); }
  void PlayP7A5() { play(7, 5); }
  void PlayP7A6() { play(7, 6); }
  void PlayP7A7() { play(7, 7); }
  void PlayP7A8() { play(7, 8); }
  void PlayP7A9() { play(7, 9); }
  void PlayP7A10() { play(7, 10); }
  void PlayP8A1() { play(8, 1); }
  void PlayP8A2() { play(8, 2); }
  void PlayP8A3() { play(8, 3); }
  void PlayP8A4() { play(8, 4); }
  void PlayP8A5() { play(8, 5); }
  void PlayP8A6() { play(8, 6); }
  void PlayP8A7() { play(8, 7); }
  void PlayP8A8() { play(8, 8); }
  void PlayP8A9() { play(8, 9); }
  void PlayP8A10() { play(8, 10); }
  void PlayP9A1() { play(9, 1); }
  void PlayP9A2() { play(9, 2); }
  void PlayP9A3() { play(9, 3); }
  void PlayP9A4() { play(9, 4); }
  void PlayP9A5() { play(9, 5); }
  void PlayP9A6() { play(9, 6); }
  void PlayP9A7() { play(9, 7); }
  void PlayP9A8() { play(9, 8); }
  void PlayP9A9() { play(9, 9); }
  void PlayP9A10() { play(9, 10); }
  void PlayP10A1() { play(10, 1); }
  void PlayP10A2() { play(10, 2); }
  void PlayP10A3() { play(10, 3); }
  void PlayP10A4() { play(10, 4); }
  void PlayP10A5() { play(10, 5); }
  void PlayP10A6() { play(10, 6); }
  void PlayP10A7() { play(10, 7); }
  void PlayP10A8() { play(10, 8); }
  void PlayP10A9() { play(10, 9); }
  void PlayP10A10() { play(10, 10); }

  // Makes the ten sounds of page p playable again: ResetPage<p>.
  void ResetPage1() { resetPage(1); }
  void ResetPage2() { resetPage(2); }
  void ResetPage3() { resetPage(3); }
  void ResetPage4() { resetPage(4); }
  void ResetPage5() { resetPage(5); }
  void ResetPage6() { resetPage(6); }
  void ResetPage7() { resetPage(7); }
  void ResetPage8() { resetPage(8); }
  void ResetPage9() { resetPage(9); }
  void ResetPage10() { resetPage(10); }

  // Turns forward to page k and asks for that turn's advert: NextPG<k>.
  void NextPG2() { turnForward(2); }
  void NextPG3() { turnForward(3); }
  void NextPG4() { turnForward(4); }
  void NextPG5() { turnForward(5); }
  void NextPG6() { turnForward(6); }
  void NextPG7() { turnForward(7); }
  void NextPG8() { turnForward(8); }
  void NextPG9() { turnForward(9); }
  void NextPG10() { turnForward(10); }

  // Turns back from page k to page k - 1, with no advert: PrevPG<k>.
  void PrevPG2() { turnBack(2); }
  void PrevPG3() { turnBack(3); }
  void PrevPG4() { turnBack(4); }
  void PrevPG5() { turnBack(5); }
  void PrevPG6() { turnBack(6); }
  void PrevPG7() { turnBack(7); }
  void PrevPG8() { turnBack(8); }
  void PrevPG9() { turnBack(9); }
  void PrevPG10() { turnBack(10); }

  // Starts the advert sequence numbered N (ShowAd: placementId, ShowAd2:
  // placementId2, ...) and returns at once. Nothing in the game presses
  // them; the page turns start their sequences themselves.
  void ShowAd() { showAd(1); }
  void ShowAd2() { showAd(2); }
  void ShowAd3() { showAd(3); }
  void ShowAd4() { showAd(4); }
  void ShowAd5() { showAd(5); }
  void ShowAd6() { showAd(6); }
  void ShowAd7() { showAd(7); }
  void ShowAd8() { showAd(8); }
  void ShowAd9() { showAd(9); }

protected:
  // Starts the advert service; the first view is the scene's own start.
  void start() override;

private:
  void play(int page, int sound);
  void resetPage(int page);
  void turnForward(int toPage);
  void turnBack(int fromPage);
  void showAd(int number);
  // Asks for placement `number` (1..9) until it is ready, then shows it:
  // ShowAdWhenReady, ShowAdWhenReady2, ... are this one sequence.
  Task<> ShowAdWhenReady(int number);
  // Sound `index` of fartsAll, or nullptr (with a warning) when the scene
  // gave fewer sounds.
  Object* sound(int index);

  std::string gameId{kGameId};
  bool testMode = false;
};

} // namespace gg
