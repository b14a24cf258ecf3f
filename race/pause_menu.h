#pragma once
// The race's pause. Time is not stopped: the race runs on under the pause
// screen. Pausing fastens the picked character's body to the planet, so the
// two turn as one, and remembers where both stood; it shows the pause screen
// with the character's picture, asks for an advert and brings out the
// continue and exit buttons a second apart, in real seconds, so a slow motion
// does not hold them back. Continuing puts the body back on the runner and
// both back where they stood when the pause began. A pause while paused does
// nothing, and one pause advert at most waits for its placement at a time.
//
// The five characters' members come in character-number order (1 Jim, 2 Bob,
// 3 Kim, 4 Don, 5 Tom); any other number selects nothing, and then pausing
// and continuing do nothing.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "shell/ad_settings.h"
#include "shell/characters/roster.h"

namespace gg {

class Object;

class PauseMenu : public Behaviour<PauseMenu> {
public:
  static constexpr std::string_view Kind = "PauseMenu";
  static std::span<const Handler<PauseMenu>> handlers();


  std::string placementId = "PauseMenu"; // the interstitial asked for on pausing
  Object* covers = nullptr;              // the pause screen's picture area
  Object* jimcover = nullptr;            // each character's picture; the picked one is on from the start
  Object* bobcover = nullptr;
  Object* kimcover = nullptr;
  Object* doncover = nullptr;
  Object* tomcover = nullptr;
  Object* continuebutt = nullptr;
  Object* exitbutt = nullptr;
  Object* exitScreen = nullptr;    // the pause screen
  Object* world = nullptr;         // the planet
  Object* characterMain = nullptr; // the runner, which carries the body again on continuing
  Object* jim = nullptr;           // the five bodies
  Object* bob = nullptr;
  Object* kim = nullptr;
  Object* don = nullptr;
  Object* tom = nullptr;
  int32_t CharacterImport = 0; // the picked character, copied when the race starts

  // The pause button's handler: starts the pause, unless the race is paused
  // already.
  void PauseClicked();
  // The continue button's handler: the body back on the runner, body and
  // planet back where the pause found them, and the pause screen away. A
  // continue without a pause moves nothing.
  void ContinueClicked();
  // Starts asking for the pause advert (no control binds it).
  void ShowAd();

protected:
  void start() override;

private:
  struct Row;
  static const Row kRows[roster::kCount];
  // The row of `character`, or nullptr for a number that picks no one.
  static const Row* row(int character);

  // Remembers, fastens and shows at once; the continue button after 1 s,
  // the exit button a second later, both in real time.
  Task<> PauseDelay();
  Task<> ShowAdWhenReady();
  // Asks for the pause advert unless an earlier pause's is still waiting.
  void askForAdvert();

  std::string gameId{kGameId};
  bool testMode = false;
  bool paused_ = false;     // from a pause until its continue
  uint64_t advert_ = 0;     // the pause advert still waiting for its placement, if any
};

} // namespace gg
