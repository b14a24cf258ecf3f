#pragma once
// The soundboard's own extras beside its pages: a key that plays one of the
// hundred sounds at random, a key that silences every sound playing, and the
// player's favourites: a long press on a sound key stars it, and the
// favourites page holds the starred sounds in the order they were starred.
// None of them touches a key's sound object, so no key is spent or re-armed
// by them: the pages, spent looks and resets go on exactly as before.
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "soundboard/favourites.h"

namespace gg {

class AudioSource;
class Object;

class BoardExtras : public Behaviour<BoardExtras> {
public:
  static constexpr std::string_view Kind = "BoardExtras";
  // PlayRandom: one of the hundred sounds, on the extras' own source.
  // StopAll: every sound of the board that is playing stops.
  // ShowFavourites, HideFavourites: the favourites page over the board.
  // PlayFavourite<k> (k 1..10): the k-th starred sound, on the extras' source.
  static std::span<const Handler<BoardExtras>> handlers();

  std::vector<Object*> sounds;        // the board's hundred sound objects
  std::vector<Object*> stars;         // each sound key's star mark, shown when starred
  AudioSource* extraSound = nullptr;  // plays the random picks and the favourites
  Object* favouritesPage = nullptr;   // the page over the board, hidden at first
  std::array<Object*, Favourites::kMost> favouriteKeys{};
  Object* noFavourites = nullptr;     // the hint the page shows while it is empty

  void PlayRandom();
  void StopAll();
  void ShowFavourites();
  void HideFavourites();
  // The long press on sound `index`'s key: stars it, or takes its star off.
  void star(int index);

  const Favourites& favourites() const { return favourites_; }

protected:
  void start() override;

private:
  void playFavourite(int slot);
  void playSound(int index);
  void show();

  Favourites favourites_;
};

} // namespace gg
