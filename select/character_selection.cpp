/*
 * Drives the pick through one table of member pointers: a handler receives a character number,
 * looks up that character's row and reaches its objects with this->*, so one body serves all five.
 * Start shuffles the sound banks that taps later read. A pick stages its effects at once, then
 * hands over to a timed sequence that ends in the race routine. The playerSelected flag is shared
 * with RewardedProcess, which stops refreshing select buttons once it is set.
 */
#include "select/character_selection.h"

#include <algorithm>
#include <cassert>

#include "platform/audio.h"
#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/handler_table.h"
#include "platform/misuse.h"
#include "platform/object.h"
#include "platform/render/particle_burst.h"
#include "shell/characters/roster.h"
#include "shell/fart_bank.h"
#include "shell/run_state.h"
#include "shell/scene_index.h"

namespace gg {

using CS = CharacterSelection;

namespace {

// Every snippet starts this far into its voice clip.
constexpr double kVoiceFrom = 1.5;

} // namespace

// A static member, so the rows may name the private swap slots.
const CS::Row CS::kRows[roster::kCount] = {
    {&CS::jimText, &CS::selectJim, &CS::selectedJim, &CS::jimLight, &CS::jimSelectEffect, &CS::jimSmokeEffect,
     &CS::jimVoice, &CS::fartsJim, &CS::tempGO, &CS::jim1},
    {&CS::bobText, &CS::selectBob, &CS::selectedBob, &CS::bobLight, &CS::bobSelectEffect, &CS::bobSmokeEffect,
     &CS::bobVoice, &CS::fartsBob, &CS::tempGO2, &CS::bob1},
    {&CS::kimText, &CS::selectKim, &CS::selectedKim, &CS::kimLight, &CS::kimSelectEffect, &CS::kimSmokeEffect,
     &CS::kimVoice, &CS::fartsKim, &CS::tempGO3, &CS::kim1},
    {&CS::donText, &CS::selectDon, &CS::selectedDon, &CS::donLight, &CS::donSelectEffect, &CS::donSmokeEffect,
     &CS::donVoice, &CS::fartsDon, &CS::tempGO4, &CS::don1},
    {&CS::tomText, &CS::selectTom, &CS::selectedTom, &CS::tomLight, &CS::tomSelectEffect, &CS::tomSmokeEffect,
     &CS::tomVoice, &CS::fartsTom, &CS::tempGO5, &CS::tom1},
};

const CS::Row& CS::row(int character) {
  require(roster::isCharacter(character), "CharacterSelection: characters are numbered 1 Jim to 5 Tom");
  // Numbers start at 1 and the table at 0, so Kim, 3, reads kRows[2]; the rows must stay in roster
  // order.
  return kRows[character - 1];
}

std::span<const Handler<CS>> CS::handlers() {
  // Built on the first call and kept static, because the returned span points into it.
  static const HandlerTable<CS> table = [] {
    HandlerTable<CS> families;
    families.family("Selecter{}", &CS::pick, roster::names())
        .family("Play{}", &CS::tap, roster::names())
        .family("ShuffleFarts{}", &CS::shuffle, roster::names())
        .family("{}", &CS::race, roster::names());
    return families;
  }();
  return table.handlers();
}

void CS::start() {
  for (int c = 1; c <= roster::kCount; ++c) shuffle(c);
}


void CS::shuffle(int character) {
  const Row& r = row(character);
  // Taps reach only entries 0 and 1, so this reordering decides which sounds of a longer bank are
  // heard.
  shuffleBank(this->*r.farts, random(), this->*r.temp);
}

void CS::tap(int character) {
  const Row& r = row(character);
  const std::vector<Object*>& bank = this->*r.farts;
  bool& tapped = this->*r.firstTap;
  size_t entry = 0;
  if (!tapped) tapped = true;
  else entry = 1;
  // A bank shorter than two plays what it has: never past its end.
  if (bank.empty()) return;
  // The size is unsigned, so the empty check must come first or the subtraction would wrap. With
  // one sound, a second tap gives min(1, 0) = 0 and repeats it.
  entry = std::min(entry, bank.size() - 1);
  if (bank[entry]) bank[entry]->setActive(true);
}

void CS::VoicePlay(int character) {
  const Row& r = row(character);
  AudioSource* voice = (this->*r.voice)->get<AudioSource>();
  assert(voice && "CharacterSelection: a voice object needs an AudioSource with the character's voice");
  voice->play(kVoiceFrom);
  // The stop is an absolute clock time: a 2 s snippet begun at clock 10 ends at 12, whatever the
  // offset into the clip.
  voice->stopAt(audio().clock() + roster::character(character)->voiceSeconds);
}

void CS::pick(int character) {
  const Row& r = row(character);
  // Without this flag, RewardedProcess::update would reactivate the select buttons of unlocked
  // characters hidden below.
  playerSelected = true;
  (this->*r.selected)->setActive(true);
  (this->*r.select)->setActive(false);
  VoicePlay(character);
  (this->*r.light)->setActive(true);
  (this->*r.smokeEffect)->setActive(true);
  celebrate(character);
  for (int other = 1; other <= roster::kCount; ++other)
    if (other != character) (this->*row(other).text)->setActive(false);
  for (int other = 1; other <= roster::kCount; ++other)
    if (other != character) (this->*row(other).select)->setActive(false);
  // Once the show has begun there is no way back: the race is coming.
  goBack->setActive(false);
  // Returns at the sequence's first wait, so the staging above shows while the delay runs.
  startSequence(ChosenDelay(character));
}

void CS::celebrate(int character) {
  const Row& r = row(character);
  jailDoor->play();
  (this->*r.selectEffect)->setActive(true);
  ParticleBurst* burst = (this->*r.selectEffect)->get<ParticleBurst>();
  assert(burst && "CharacterSelection: a select effect needs a ParticleBurst");
  // Nothing here deactivates the effect, so after an unlock it can already be active when a pick
  // comes; this call requests the new burst.
  burst->play();
}

Task<> CS::ChosenDelay(int character) {
  co_await wait(2.0);
  chooseHero->setActive(false);
  co_await wait(2.0);
  loadingFarts->setActive(true);
  race(character);
}


void CS::race(int character) {
  // Stored before the load is requested, so the choice is in place for the race scene.
  runState(*this).CharacterType = character;
  engine().loadScene(scenes::Race);
}

} // namespace gg
