#pragma once
// The lap line and the end of the race. Every collider that comes into the
// line's trigger volume adds a lap, and every frame the current lap's row
// is applied: the mystery box on laps 1 and 2, a new prop on some laps, and
// on lap 11 the finish -- the controls go, the character's finish camera
// and the finish panel come, the score is checked against the high score,
// a new high score earns a joke button, and an advert is asked for.
//
// The mystery box lives here too: on lap 1 a box under a blinking light
// that the player can open, from lap 2 a prompt to collect its gems for 1000
// points and the character's own planet, until the race ends.
//
// Leaving the race after its end and before the score check (the way out
// shows a second before it) runs the check's saving part as the scene goes,
// so no new high score is lost.
//
// The five characters' members come in character-number order (1 Jim, 2 Bob,
// 3 Kim, 4 Don, 5 Tom); any other number selects nothing.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "shell/ad_settings.h"
#include "shell/characters/roster.h"

namespace gg {

class EnviroMovement;
class Object;

class LapManagement : public Behaviour<LapManagement> {
public:
  static constexpr std::string_view Kind = "LapManagement";
  static std::span<const Handler<LapManagement>> handlers();

  static constexpr int kFinalLap = 11; // the crossing that ends the race
  static constexpr int kGems = 8;
  static constexpr int kLightSteps = 14; // the mystery light's blinks, on and off

  std::string placementId = "RaceFinish"; // the advert asked for at the finish
  Object* playerTag = nullptr;  // the runner; its capsule collider passes through the line as a trigger
  int32_t lapsDone = 0;         // the lap count
  Object* lapCounter = nullptr; // a label showing the lap count
  Object* raceFinish = nullptr; // shown when the race ends
  Object* globalScore = nullptr; // carries the race's GlobalScore
  // The race controls, hidden at the finish.
  Object* characterAction = nullptr; // the fart button
  Object* lapsLogo = nullptr;
  Object* scoreLogo = nullptr;
  Object* myScore = nullptr;
  Object* charger = nullptr;
  Object* exitCircle = nullptr;
  // One finish camera per character; each outranks the race camera.
  Object* finishCamJim = nullptr;
  Object* finishCamBob = nullptr;
  Object* finishCamKim = nullptr;
  Object* finishCamDon = nullptr;
  Object* finishCamTom = nullptr;
  // The finish panel and its parts, shown one by one.
  Object* racefinMenu = nullptr;
  Object* yourScoreText = nullptr;
  Object* finalScore = nullptr; // a label: the race score
  Object* leaveMenu = nullptr;  // the way out of the finish panel
  Object* highScoreEnd = nullptr;
  Object* highestScore = nullptr; // a label: the high score
  Object* newHighScore = nullptr; // the new-high-score banner
  // The joke after a new high score: its comic pictures, the prompt and the
  // button, which carries the joke's sound.
  Object* winKapow = nullptr;
  Object* winPow = nullptr;
  Object* winboom = nullptr;
  Object* tapMeFunny = nullptr;
  Object* fireFunny = nullptr;
  Object* explosionEnd = nullptr;
  // The planet's look as the race starts, and each character's own.
  Object* originalWorld = nullptr;
  Object* jimWorld = nullptr;
  Object* bobWorld = nullptr;
  Object* kimWorld = nullptr;
  Object* donWorld = nullptr;
  Object* tomWorld = nullptr;
  int32_t CharacterImport = 0; // the picked character, copied when the race starts
  bool enter = false; // set by every crossing; nothing clears it
  bool exit = false;  // cleared by every crossing
  // The mystery box.
  Object* explosion = nullptr;     // the burst while the box opens
  Object* expoCollected = nullptr; // the sparkle while the gems are collected
  Object* box1 = nullptr;          // the closed box of lap 1
  Object* box2 = nullptr;          // the open box, while the gems come out
  Object* gem1 = nullptr;          // revealed and cleared in this order
  Object* gem2 = nullptr;
  Object* gem3 = nullptr;
  Object* gem4 = nullptr;
  Object* gem5 = nullptr;
  Object* gem6 = nullptr;
  Object* gem7 = nullptr;
  Object* gem8 = nullptr;
  Object* clickMysteryCanvas = nullptr;   // the prompt to open the box
  Object* collectMysteryCanvas = nullptr; // the prompt to collect the gems
  Object* spotLight1 = nullptr;           // blinks over the box
  bool boxExploded = false; // the box has been opened
  bool boxCollected = false; // the gems have been collected
  // Props that come out on particular laps and stay.
  Object* bucketbyGate = nullptr;
  Object* penguin = nullptr;
  Object* crater6 = nullptr;
  Object* jugr7 = nullptr;
  Object* jugr8 = nullptr;
  Object* crater4 = nullptr;
  EnviroMovement* enviroMovement = nullptr; // brings out each lap's scenery

  // Every frame: the current lap's row; a lap's one-off part runs in the
  // frame its count is reached.
  void LapRoundManager();
  // Switches on the picked character's finish camera.
  void FinishCamera();
  // Shows the race score and the high score on the finish panel; a strictly
  // greater score becomes the high score, is saved, and earns the joke.
  void CheckScore();
  // The joke button: its sound plays to the end while the button goes.
  void TapMeJoke();
  // Swaps the planet's look for the picked character's own.
  void ChangeWorld();
  // The race score as this race made crossing `crossing` (1 to kFinalLap);
  // empty for a crossing not made yet. A race that becomes the best keeps
  // them in the save, for the next races to be measured against.
  std::optional<int32_t> crossingScore(int crossing) const;
  // Asks for the finish advert and shows it when it is ready.
  void ShowAd();
  // The open prompt: bursts the box and brings out the gems.
  void MysteryClicked();
  // The collect prompt: 1000 points, the character's planet, the gems go.
  // Refused once the race is over, as the prompt has gone with it.
  void MysteryCollected();

  // A character's own pieces of the race end, by character number 1..5:
  // its finish camera and its planet. nullptr for any other number. The
  // scene builders wire the same fields through it.
  struct Character {
    Object* LapManagement::*finishCam;
    Object* LapManagement::*world;
  };
  static const Character* character(int number);

protected:
  void start() override;
  void update() override { LapRoundManager(); }
  void onTriggerEnter(Object& other) override;
  void onDestroy() override;

private:
  struct LapRow;
  static const Character kCharacterRows[roster::kCount];
  static const LapRow kLapRows[];

  Task<> RaceOver();
  Task<> NewHighScore();
  Task<> FunnyWin();
  Task<> ShowAdWhenReady();
  Task<> MysteryLights();
  Task<> MysteryBoxEvents();
  Task<> MysteryCollectedEvents();

  // The rows' parts.
  void startLights();
  void stopLights();
  void showBox();
  void offerCollecting();
  void startRaceOver();
  void hideRaceControls();
  // The score check's saving part: a strictly greater race score becomes
  // the high score and is saved, with the race's score at each crossing.
  // True when it did.
  bool recordHighScore();

  std::string gameId{kGameId};
  bool testMode = false;
  int rowsReached_ = 0; // the highest count whose one-off part has run
  bool scoreChecked_ = false; // CheckScore has run in this race
  std::array<std::optional<int32_t>, kFinalLap + 1> crossingScores_{}; // by crossing, 1 on
  uint64_t lights_ = 0; // the running MysteryLights, if any
};

} // namespace gg
