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
  // Every handler, by the name the scene's buttons are bound to:
  //   PlayP<p>A<n> (p, n 1..10)  plays sound n of page p
  //   ResetPage<p> (p 1..10)     makes the ten sounds of page p playable again
  //   NextPG<k>    (k 2..10)     turns forward to page k and asks for that turn's advert
  //   PrevPG<k>    (k 2..10)     turns back from page k to page k - 1, with no advert
  //   ShowAd, ShowAd2 ... ShowAd9  starts advert sequence N (placementId,
  //       placementId2, ...) and returns at once; nothing in the game presses
  //       them, the page turns start their sequences themselves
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
