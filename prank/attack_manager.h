#pragma once
// The prank timer. The player picks a delay and hides the phone; when the
// delay runs out a fart goes off with a KAPOW, then an advert, the menu and
// the closing graphic. A power-fart button sets off up to eight more farts by
// hand, before a delay is picked and again right after the prank. Every
// control of the scene is bound to a handler here, and the timed sequences
// switch the scene's objects on and off.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "shell/ad_settings.h"

namespace gg {

class Object;

class AttackManager : public Behaviour<AttackManager> {
public:
  static constexpr std::string_view Kind = "AttackManager";
  static std::span<const Handler<AttackManager>> handlers();

  // The shuffled list's roles: the prank fart, the opening fart, then the
  // eight power farts 3..10 (power fart N is entry N - 1).
  static constexpr size_t kPrankFart = 0;
  static constexpr size_t kOpeningFart = 1;
  static constexpr size_t kSoundsPlayed = 10;

  // Interstitials shown after the prank of each delay, shortest delay first.
  std::string placementId = "Sneak1";
  std::string placementId2 = "Sneak2";
  std::string placementId3 = "Sneak3";
  std::string placementId4 = "Sneak4";
  std::string placementId5 = "Sneak5";
  std::string placementId6 = "Sneak6";

  Object* selectTime = nullptr; // shown for one second during the opening
  Object* choiceTitle = nullptr; // what to do, over the delay buttons until one is picked
  Object* hidePhone = nullptr;  // from the pick of a delay until the waiting screen
  Object* gotYou = nullptr;     // the first 3 s of the visit
  Object* fartMaster = nullptr; // closing graphic, when the prank is over
  Object* powa = nullptr;       // the power-fart button
  Object* goBack = nullptr;     // the way back, offered once the opening is over
  Object* fartWait = nullptr;   // the waiting screen while the delay runs
  Object* countdown = nullptr;  // a label inside fartWait: whole seconds left until the prank fart
  Object* menu = nullptr;       // what to do next, after the prank
  Object* kapow = nullptr;      // one second, with the prank fart
  Object* exitMenu = nullptr;   // the way out during the 10-second prank only
  Object* secs10 = nullptr;     // the six delay buttons
  Object* secs20 = nullptr;
  Object* secs30 = nullptr;
  Object* minute1 = nullptr;
  Object* minute2 = nullptr;
  Object* minute3 = nullptr;
  Object* waitPlease = nullptr; // the please-wait message
  bool isWaiting = false;       // set while a please-wait runs
  Object* pow = nullptr;        // two seconds, with each power fart
  bool powerFarting = false;    // set while a power fart's graphic runs
  bool number3 = false;         // power fart N has been played
  bool number4 = false;
  bool number5 = false;
  bool number6 = false;
  bool number7 = false;
  bool number8 = false;
  bool number9 = false;
  bool number10 = false;
  // Sound objects, each playing once when activated. Ten play in a visit; more
  // only widen the draw. A shorter list leaves the missing moments silent.
  std::vector<Object*> fartSounds;

  // The waiting screen's button: hides it behind "please wait" for 5 s.
  void PleaseWait();
  // The power-fart button: the next power fart not played yet; once all eight
  // are used, disables the button instead.
  void PlayPowaFart();
  // Swaps every position with one drawn from the whole list.
  void ShuffleFarts();

protected:
  void start() override;

private:
  // The opening: "got you", "select a time", then the controls one by one.
  Task<> GotYouWait();
  // The prank of delay row `row`; its fart goes off exactly that delay after
  // the press. Counts the waiting screen down in whole seconds.
  Task<> Prank(int row);
  Task<> ShowWait();
  Task<> PowFart();
  // Shows the advert of placement `number` (1..6) when it is ready.
  Task<> ShowAdWhenReady(int number);

  // The delay buttons' family, Selected10Secs ... Selected3Minutes: leave
  // the choice screen and start the prank of delay row `row`.
  void pickDelay(int row);
  // PlayNum3 ... PlayNum10: power fart N marked played, entry N - 1 played
  // and `pow` shown.
  void playPowerFart(int n);
  // ShowAd ... ShowAd6: the advert moment of placement 1..6 (no control
  // binds them; each prank's end starts its own).
  void startAdvert(int number);
  // Activates entry `index` of the shuffled list, if the list has one there.
  void playSound(size_t index);
  // Ends every please-wait and power-fart graphic still running.
  void cutShortSequences();

  std::string gameId{kGameId};
  bool testMode = false;
  Object* tempGO = nullptr;
  std::vector<uint64_t> showWaits_;
  std::vector<uint64_t> powFarts_;
};

} // namespace gg
