/*
 * Plays random and favourite sounds through one extra source and keeps the star marks and the
 * favourites page in step with the stored favourites. The favourites are loaded at start, and each
 * star change toggles the stored list and then redraws from it. Playback looks up a sound index in
 * the wired sounds, either drawn at random or read from the favourites' order.
 */
#include "soundboard/board_extras.h"

#include <cassert>
#include <string>

#include "platform/audio_source.h"
#include "platform/handler_table.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/ui/text.h"
#include "shell/sounds/sound_library.h"

namespace gg {

using E = BoardExtras;

std::span<const Handler<E>> E::handlers() {
  static const HandlerTable<E> table = [] {
    HandlerTable<E> t;
    t.add("PlayRandom", &E::PlayRandom)
        .add("StopAll", &E::StopAll)
        .add("ShowFavourites", &E::ShowFavourites)
        .add("HideFavourites", &E::HideFavourites)
        .family("PlayFavourite{}", &E::playFavourite, numbered(1, Favourites::kMost));
    return t;
  }();
  return table.handlers();
}

void E::start() {
  assert(extraSound && favouritesPage && !sounds.empty() &&
         "BoardExtras: the scene did not wire the extras' sound, sounds and favourites page");
  favourites_.load(store(), int(sounds.size()));
  show();
}

void E::playSound(int index) {
  // Only the clip is borrowed from the key's object, so that object must carry an AudioSource.
  extraSound->setClip(sounds[std::size_t(index)]->get<AudioSource>()->clip());
  extraSound->play();
}

void E::PlayRandom() { playSound(random().range(0, int(sounds.size()))); }

void E::StopAll() {
  // Stopping leaves each key's sound object as it is: a spent key stays
  // spent until its page is reset.
  for (Object* sound : sounds)
    if (AudioSource* source = sound->get<AudioSource>()) source->stop();
  extraSound->stop();
}

void E::ShowFavourites() { favouritesPage->setActive(true); }
void E::HideFavourites() { favouritesPage->setActive(false); }

void E::star(int index) {
  favourites_.toggle(store(), index);
  show();
}

void E::playFavourite(int slot) {
  const auto& order = favourites_.inOrder();
  if (slot > int(order.size())) return; // an empty slot's key is hidden; a script may still call it
  // Slots count from 1 and the order from 0: PlayFavourite3 plays order[2].
  playSound(order[std::size_t(slot - 1)]);
}

// Stars go by sound index, favourite keys by place in the order. With 42 starred, then 7, key 0
// names sound 42, key 1 names sound 7, and the other keys hide.
void E::show() {
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->setActive(favourites_.starred(int(i)));
  const auto& order = favourites_.inOrder();
  for (std::size_t k = 0; k < favouriteKeys.size(); ++k) {
    Object* key = favouriteKeys[k];
    if (!key) continue;
    key->setActive(k < order.size());
    // The gg:: is needed because the member `sounds` hides the function.
    if (k < order.size())
      key->get<Text>()->setText(std::string(gg::sounds(scene()).soundboard(order[k]).name));
  }
  if (noFavourites) noFavourites->setActive(order.empty());
}

} // namespace gg
