#pragma once
// Unlocking Bob, Kim, Don and Tom on the character-select screen. Every
// frame until a pick, a character with an unlock point gets its select
// button and loses its lock. A tap on a lock opens the unlock panel step by
// step; its Yes button waits for the character's rewarded advert, shows it
// and grants the point at once; No closes the panel.
#include <span>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "shell/ad_settings.h"

namespace gg {

class CharacterSelection;
class Object;

// The rewarded placements of the lockable characters, Bob to Tom.
inline constexpr std::string_view kRewardPlacements[] = {"rewardedVideo", "RewardKim", "RewardDon", "RewardTom"};

class RewardedProcess : public Behaviour<RewardedProcess> {
public:
  static constexpr std::string_view Kind = "RewardedProcess";
  static std::span<const Handler<RewardedProcess>> handlers();

  std::string placementId{kRewardPlacements[0]};
  std::string placementId2{kRewardPlacements[1]};
  std::string placementId3{kRewardPlacements[2]};
  std::string placementId4{kRewardPlacements[3]};

  // Lock objects, showing while the character is locked.
  Object* unlockBob = nullptr;
  Object* unlockKim = nullptr;
  Object* unlockDon = nullptr;
  Object* unlockTom = nullptr;
  // The unlock panel: backdrop, offer, per-character description and
  // present, No, per-character Yes, and the blinking hand.
  Object* unlockPanel = nullptr;
  Object* rewardedVidText = nullptr;
  Object* rewardedDesBob = nullptr;
  Object* rewardedDesKim = nullptr;
  Object* rewardedDesDon = nullptr;
  Object* rewardedDesTom = nullptr;
  Object* bobPresent = nullptr;
  Object* kimPresent = nullptr;
  Object* donPresent = nullptr;
  Object* tomPresent = nullptr;
  Object* buttonNo = nullptr;
  Object* buttonYesBob = nullptr;
  Object* buttonYesKim = nullptr;
  Object* buttonYesDon = nullptr;
  Object* buttonYesTom = nullptr;
  Object* hand = nullptr;
  // Set by each character's Yes and never cleared during the visit.
  bool bobClicked = false;
  bool kimClicked = false;
  bool donClicked = false;
  bool tomClicked = false;
  // The lockable characters' select buttons (objects carrying a Button).
  Object* bobSelectBut = nullptr;
  Object* kimSelectBut = nullptr;
  Object* donSelectBut = nullptr;
  Object* tomSelectBut = nullptr;
  CharacterSelection* characterSelection = nullptr;

  // Closes the unlock panel; the hand and running sequences carry on.
  void NoClicked();

  // One more unlock point for `character` (2 Bob .. 5 Tom), stored at once;
  // closes the panel and unlocks the character, with a pick's burst and
  // clang once the advert is over. The reward components call it when
  // their advert was watched.
  void grant(int character);

protected:
  void start() override;
  void update() override;

private:
  struct Row;
  static const Row kRows[];
  static const Row& row(int character);
  // The handler families, one row a lockable character (2 Bob .. 5 Tom),
  // spelled with its name:
  // Check<Name>Unlock: unlocks the character when its points are above 0;
  // it never locks again.
  void check(int character);
  // Shows and enables the select button and hides the lock.
  void unlock(int character);
  // <Name>Unlock, a tap on its lock: opens the unlock panel for the
  // character, over 3 s.
  void open(int character);
  // <Name>Yes: marks the press, then shows the character's rewarded advert
  // when it is ready and grants the point as soon as it is asked to show.
  void yes(int character);
  // ShowAd .. ShowAd4, placement 1 .. 4: the same advert and grant without
  // marking a press.
  void showAd(int placement);
  // The panel, one step a second: offer, description, present, then No,
  // Yes and the hand.
  Task<> Panel(int character);
  // Blinks the hand three times, half a second on and off.
  Task<> HandPoint();
  Task<> ShowAdWhenReady(int character);
  // On the next frame that runs: the unlocked character's burst and clang.
  Task<> Celebrate(int character);

  std::string gameId{kGameId};
  bool testMode = false;
};

} // namespace gg
