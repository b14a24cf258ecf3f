#pragma once
// The character-select screen's picking: a tap on a character sounds one of
// its farts; its select button stages the pick (marker, light, burst, smoke,
// the jail door and a snippet of the character's voice), and four seconds
// later the race loads with the picked character in the run's CharacterType.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace gg {

class AudioSource;
class Object;

class CharacterSelection : public Behaviour<CharacterSelection> {
public:
  static constexpr std::string_view Kind = "CharacterSelection";
  static std::span<const Handler<CharacterSelection>> handlers();

  Object* chooseHero = nullptr;   // the title, hidden 2 s after a pick
  Object* loadingFarts = nullptr; // the loading overlay, shown 4 s after a pick
  Object* goBack = nullptr;       // the way back to the main menu, hidden by a pick

  // Per character, Jim to Tom: name label, select button, selected marker,
  // light, select effect (carries a ParticleBurst), smoke effect, voice
  // object (carries an AudioSource with the voice clip) and fart bank.
  Object* jimText = nullptr;
  Object* bobText = nullptr;
  Object* kimText = nullptr;
  Object* donText = nullptr;
  Object* tomText = nullptr;
  Object* selectJim = nullptr;
  Object* selectBob = nullptr;
  Object* selectKim = nullptr;
  Object* selectDon = nullptr;
  Object* selectTom = nullptr;
  Object* selectedJim = nullptr;
  Object* selectedBob = nullptr;
  Object* selectedKim = nullptr;
  Object* selectedDon = nullptr;
  Object* selectedTom = nullptr;
  Object* jimLight = nullptr;
  Object* bobLight = nullptr;
  Object* kimLight = nullptr;
  Object* donLight = nullptr;
  Object* tomLight = nullptr;
  Object* jimSelectEffect = nullptr;
  Object* bobSelectEffect = nullptr;
  Object* kimSelectEffect = nullptr;
  Object* donSelectEffect = nullptr;
  Object* tomSelectEffect = nullptr;
  Object* jimSmokeEffect = nullptr;
  Object* bobSmokeEffect = nullptr;
  Object* kimSmokeEffect = nullptr;
  Object* donSmokeEffect = nullptr;
  Object* tomSmokeEffect = nullptr;
  Object* jimVoice = nullptr;
  Object* bobVoice = nullptr;
  Object* kimVoice = nullptr;
  Object* donVoice = nullptr;
  Object* tomVoice = nullptr;
  // Sound objects, each sounding one fart when activated.
  std::vector<Object*> fartsJim;
  std::vector<Object*> fartsBob;
  std::vector<Object*> fartsKim;
  std::vector<Object*> fartsDon;
  std::vector<Object*> fartsTom;

  // First-tap flags: the first tap sounds bank entry 0, later ones entry 1.
  bool jim1 = false;
  bool bob1 = false;
  bool kim1 = false;
  bool don1 = false;
  bool tom1 = false;

  bool playerSelected = false; // set by the first pick of the visit
  AudioSource* jailDoor = nullptr;

  // One character's fields; every step of the four families
  // reads its row, and the scene wires the fields through it.
  struct Row {
    Object* CharacterSelection::*text;
    Object* CharacterSelection::*select;
    Object* CharacterSelection::*selected;
    Object* CharacterSelection::*light;
    Object* CharacterSelection::*selectEffect;
    Object* CharacterSelection::*smokeEffect;
    Object* CharacterSelection::*voice;
    std::vector<Object*> CharacterSelection::*farts;
    Object* CharacterSelection::*temp;
    bool CharacterSelection::*firstTap;
  };
  // The row of character `character`, 1 Jim .. 5 Tom.
  static const Row& row(int character);

  // The burst over the character's stand and the jail door's clang: a pick
  // shows them, and so does an unlock.
  void celebrate(int character);

protected:
  void start() override;

private:
  static const Row kRows[];
  // The handler families, one row a character (1 Jim .. 5 Tom), spelled
  // with its name:
  // ShuffleFarts<Name>: swaps every position of the bank with one drawn
  // from the whole bank.
  void shuffle(int character);
  // Play<Name>, a tap on the character: sounds a fart of its bank.
  void tap(int character);
  // Selecter<Name>, its select button: stages the pick and starts the
  // 4-second pick sequence.
  void pick(int character);
  // Plays the voice clip from 1.5 s in, stopped on the audio clock after
  // the character's snippet length.
  void VoicePlay(int character);
  // 2 s: the title goes; 2 s more: the overlay, then the pick routine.
  Task<> ChosenDelay(int character);
  // <Name>, the pick routine: sets the run's CharacterType, then loads the race.
  void race(int character);

  // Swap slots of the shuffles, one per bank.
  Object* tempGO = nullptr;
  Object* tempGO2 = nullptr;
  Object* tempGO3 = nullptr;
  Object* tempGO4 = nullptr;
  Object* tempGO5 = nullptr;
};

} // namespace gg
