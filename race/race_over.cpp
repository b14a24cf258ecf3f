// The end of the race, the joke after a new high score, the finish advert
// and the swap of planets: the timed parts of LapManagement that come after
// the last lap or with the mystery box's bonus.
#include <cassert>
#include <string>

#include "platform/audio_source.h"
#include "platform/object.h"
#include "platform/store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "race/lap_management.h"
#include "shell/characters/roster.h"
#include "shell/global_score.h"
#include "shell/run_state.h"
#include "shell/save_keys.h"
#include "shell/show_ad_when_ready.h"

namespace gg {

using L = LapManagement;

// One row per character, in character-number order.
const LapManagement::Character LapManagement::kCharacterRows[roster::kCount] = {
    {&L::finishCamJim, &L::jimWorld}, {&L::finishCamBob, &L::bobWorld}, {&L::finishCamKim, &L::kimWorld},
    {&L::finishCamDon, &L::donWorld}, {&L::finishCamTom, &L::tomWorld},
};

const LapManagement::Character* LapManagement::character(int number) {
  if (number < 1 || number > roster::kCount) return nullptr;
  return &kCharacterRows[number - 1];
}

namespace {

// The finish panel's parts after the panel itself, a second apart.
constexpr Object* L::*kPanelReveal[] = {&L::highScoreEnd, &L::highestScore, &L::yourScoreText, &L::finalScore,
                                        &L::leaveMenu};

void showNumber(Object& label, int32_t value) {
  Text* text = label.get<Text>();
  assert(text && "LapManagement: finalScore and highestScore must be labels (objects with a Text)");
  text->setText(std::to_string(value));
}

} // namespace

void LapManagement::startRaceOver() {
  // Hidden here as well, for a count that went past eleven in one frame.
  hideRaceControls();
  startSequence(RaceOver());
}

// Lap 11: the race controls go, the finish comes.
void LapManagement::hideRaceControls() {
  characterAction->setActive(false);
  charger->setActive(false);
  raceFinish->setActive(true);
  // Uncollected gems go unoffered: a bonus after the finish would reach
  // neither the panel nor the save.
  for (Object* control : {lapCounter, lapsLogo, scoreLogo, myScore, exitCircle, collectMysteryCanvas})
    control->setActive(false);
}

Task<> LapManagement::RaceOver() {
  co_await wait(2.0);
  FinishCamera();
  co_await wait(3.0);
  racefinMenu->setActive(true);
  for (Object* L::*part : kPanelReveal) {
    co_await wait(1.0);
    (this->*part)->setActive(true);
  }
  co_await wait(1.0);
  CheckScore();
  // The panel is complete; the advert comes whenever it is ready.
  startSequence(ShowAdWhenReady());
}

void LapManagement::FinishCamera() {
  if (const Character* picked = character(CharacterImport)) (this->*picked->finishCam)->setActive(true);
}

void LapManagement::CheckScore() {
  const GlobalScore* scores = globalScore->get<GlobalScore>();
  assert(scores && "LapManagement::globalScore must carry the race's GlobalScore");
  showNumber(*finalScore, scores->ScoreValue);
  showNumber(*highestScore, scores->HighScoreValue);
  scoreChecked_ = true;
  if (!recordHighScore()) return;
  // The panel shows the high score as it now stands: the player's own.
  showNumber(*highestScore, runState(*this).TotalHighScore);
  startSequence(NewHighScore());
}

bool LapManagement::recordHighScore() {
  // An equal score is no new high score.
  RunState& run = runState(*this);
  if (run.TotalScore <= run.TotalHighScore) return false;
  run.TotalHighScore = run.TotalScore;
  store().write(keys::SavedHighScore, run.TotalScore);
  // The best race so far: the next races measure their crossings by it.
  for (int crossing = 1; crossing <= kFinalLap; ++crossing)
    if (crossingScores_[size_t(crossing)]) store().writeBestRaceLap(crossing, *crossingScores_[size_t(crossing)]);
  return true;
}

void LapManagement::onDestroy() {
  // Left between the finish and its score check: the check's saving part
  // runs now, with nothing left to show it on.
  if (lapsDone >= kFinalLap && !scoreChecked_) recordHighScore();
}

Task<> LapManagement::NewHighScore() {
  co_await wait(1.0);
  newHighScore->setActive(true);
  fireFunny->setActive(true);
  co_await wait(2.0);
  tapMeFunny->setActive(true);
  Button* button = fireFunny->get<Button>();
  assert(button && "LapManagement::fireFunny must carry the joke's Button");
  button->setInteractable(true);
}

void LapManagement::TapMeJoke() {
  AudioSource* sound = fireFunny->get<AudioSource>();
  assert(sound && "LapManagement::fireFunny must carry the joke's AudioSource");
  // The sound is built to outlive the button, which goes at once.
  sound->play();
  startSequence(FunnyWin());
  tapMeFunny->setActive(false);
  fireFunny->setActive(false);
}

Task<> LapManagement::FunnyWin() {
  co_await wait(1.0);
  explosionEnd->setActive(true);
  co_await wait(2.0);
  explosionEnd->setActive(false);
  winboom->setActive(true);
  co_await wait(2.0);
  winboom->setActive(false);
  winKapow->setActive(true);
  co_await wait(2.0);
  winKapow->setActive(false);
  winPow->setActive(true);
  co_await wait(2.0);
  winPow->setActive(false);
  winKapow->setActive(false);
}

void LapManagement::ChangeWorld() {
  const Character* picked = character(CharacterImport);
  if (!picked) return; // no character: the planet keeps its look
  (this->*picked->world)->setActive(true);
  originalWorld->setActive(false);
}

void LapManagement::ShowAd() { startSequence(ShowAdWhenReady()); }

Task<> LapManagement::ShowAdWhenReady() { co_await showAdWhenReady(adverts(), placementId); }

} // namespace gg
