#pragma once
// The game's designed set of sounds, as recipes: which synthesizer makes each
// and with which parameters. No sound file ships with the game; the clips are
// rendered from these recipes when it starts (see sound_library.h).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/synth/babble_voice.h"
#include "platform/synth/effect_voice.h"
#include "platform/synth/fart_model.h"
#include "shell/characters/roster.h"

namespace gg {

// A sound made of effect-voice layers.
struct EffectRecipe {
  std::vector<ToneLayer> layers{};
  uint32_t seed = 1;
};

struct SoundRecipe {
  std::string name;  // what the player sees (soundboard) or what the sound is
  std::string file;  // a file name without extension, unique in the set
  std::variant<FartParams, EffectRecipe, BabbleParams> params;
};

// Where each kind of sound sits in the catalogue.
struct CatalogueLayout {
  static constexpr int kSoundboard = 100;
  static constexpr int kBank = 20;
  static constexpr int kPrank = 12;
  static constexpr int kMenuMusic = 3;

  static constexpr int kSoundboardFirst = 0;
  static constexpr int kBankFirst = kSoundboardFirst + kSoundboard;
  static constexpr int kPrankFirst = kBankFirst + roster::kCount * kBank;
  static constexpr int kVoiceFirst = kPrankFirst + kPrank;
  static constexpr int kJailDoor = kVoiceFirst + roster::kCount;
  static constexpr int kExplosion = kJailDoor + 1;
  static constexpr int kJoke = kExplosion + 1;
  static constexpr int kMenuMusicFirst = kJoke + 1;
  static constexpr int kCount = kMenuMusicFirst + kMenuMusic;
};

// Every sound of the game, in CatalogueLayout order.
const std::vector<SoundRecipe>& soundCatalogue();

// Every sound sits at this loudness as a phone's speaker plays it (see
// phoneLoudness), LUFS, but is never louder than the full-range ceiling on a
// full-range speaker; its true peak stays under the ceiling.
inline constexpr double kSoundLoudness = -21.0;
inline constexpr double kFullRangeLoudnessCeiling = -16.0;
inline constexpr float kSoundCeiling = 0.89f;  // -1 dBTP

// Renders one recipe, loudness normalised: a clip's samples (see Clip), mono
// at 48 kHz. The synthesis runs in float; only the finished sound is stored
// in 16 bits.
std::vector<int16_t> renderSound(const SoundRecipe& recipe);

} // namespace gg
