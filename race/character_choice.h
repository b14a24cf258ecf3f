#pragma once
// The heart of the race: shows the picked character, runs the get-ready
// banner and the 3-2-1-GO countdown, then spins the planet under the runner
// by a fixed schedule of torques. From GO the fart button fires a fart
// (cloud, camera shake, a chance to score at the zones the runner stands in,
// the next sound of the character's shuffled bank of twenty) and recharges
// over 2.15 s, during which it cannot be pressed.
//
// The five characters' members come in character-number order (1 Jim, 2 Bob,
// 3 Kim, 4 Don, 5 Tom); any other number selects nothing.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "shell/characters/roster.h"

namespace gg {

class GlobalScore;
class Object;

class CharacterChoice : public Behaviour<CharacterChoice> {
public:
  static constexpr std::string_view Kind = "CharacterChoice";
  static std::span<const Handler<CharacterChoice>> handlers();

  // Bank positions played per cycle; a bank holds at least this many entries.
  static constexpr int kBankSteps = 20;
  // Seconds from a press until the button works again.
  static constexpr double kRecharge = 2.15;
  // Seconds a fart shakes the camera.
  static constexpr double kShake = 3.0;

  Object* jimBody = nullptr; // the five bodies, each with an animator; the picked one is shown
  Object* bobBody = nullptr;
  Object* kimBody = nullptr;
  Object* donBody = nullptr;
  Object* tomBody = nullptr;
  int32_t CharacterImport = 0; // the picked character, copied when the race starts
  Object* world = nullptr;     // the planet: a rigid body driven by a constant torque
  Object* count1 = nullptr;    // the countdown signs and GO
  Object* count2 = nullptr;
  Object* count3 = nullptr;
  Object* countGo = nullptr;
  Object* fartCharger = nullptr; // carries the charger, a slider from 0 to 100
  bool charClicked = false;      // tap lock: while set, a press does nothing
  // The five fart banks: sound objects that each play once when shown.
  std::vector<Object*> fartSoundersJim;
  std::vector<Object*> fartSoundersBob;
  std::vector<Object*> fartSoundersKim;
  std::vector<Object*> fartSoundersDon;
  std::vector<Object*> fartSoundersTom;
  // farter[k - 1]: bank position k - 1 has sounded in this cycle.
  std::array<bool, kBankSteps> farter{};
  Object* jimEffects = nullptr; // shown while the fart is charged; hidden from a press until full again
  Object* bobEffects = nullptr;
  Object* kimEffects = nullptr;
  Object* donEffects = nullptr;
  Object* tomEffects = nullptr;
  Object* jimFart = nullptr; // the fart cloud, from a press until the charger is full again
  Object* bobFart = nullptr;
  Object* kimFart = nullptr;
  Object* donFart = nullptr;
  Object* tomFart = nullptr;
  Object* cameraShaker = nullptr;       // while active, the camera shakes
  bool isFarting = false;               // from a press until that fart's shake ends
  Object* pointScorersGlobal = nullptr; // carries the PointScorersGlobal of the zones
  Object* tapMe = nullptr;              // the hint to press, blinked three times after GO
  Object* exit = nullptr;               // the pause button, from the end of the get-ready banner
  Object* characterAction = nullptr;    // carries the fart button
  Object* myScore = nullptr;
  Object* scoreLogo = nullptr;
  Object* lapsLogo = nullptr;
  Object* myLaps = nullptr;
  Object* readyRumble = nullptr; // the get-ready banner
  GlobalScore* globalScore = nullptr;
  bool canSlowDown = false; // set for the rest of the race from the spin's tenth step
  bool idle = true;         // animation flags, in priority order
  bool walk = false;
  bool run = false;

  // Every frame: tells the picked body's animator the first flag set.
  void AnimationStates();
  // The fart button's handler.
  void CharacterClicked();
  // Accepts a press unless the button is still recharging.
  void CheckCharger();
  // One fart: scores the zones, shows the cloud and the shake, sounds the
  // next entry of the bank.
  void PlayFarters();
  // Handlers of the five-fold families, by name only:
  //   ShuffleFartersJim .. ShuffleFartersTom: shuffle that bank in place
  //     (only the picked character's runs, at start);
  //   PlayFarter1Jim .. PlayFarter20Tom: bank step k of a character, which
  //     marks position k - 1 sounded, sounds it and starts that fart's shake
  //     ender.

protected:
  void start() override;
  void update() override { AnimationStates(); }

private:
  struct Row;
  static const Row kRows[roster::kCount];
  static const Row* row(int character);

  Task<> Countdown();
  Task<> EarthSpin();
  Task<> FillCharger();
  Task<> ShakerReloader();

  void shuffle(int character);
  // The next bank step of `character`, or the rewind after twenty.
  void dispatchBank(int character);
  void playFarter(int k, int character);
  void setSpinTorque(float x);

  Object* tempGO = nullptr; // the five shuffles' swap slots
  Object* tempGO2 = nullptr;
  Object* tempGO3 = nullptr;
  Object* tempGO4 = nullptr;
  Object* tempGO5 = nullptr;
};

} // namespace gg
