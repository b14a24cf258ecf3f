#pragma once
// The game's sounds: every clip of the designed set (see sound_catalogue.h),
// handed out before it is made. Whoever runs the game owns one library (the
// game's session, the script driver, a test program) and hands it to the
// scenes with the run state. A clip is synthesized the first time its
// samples are read -- a sound object playing it, mostly -- so a scene pays
// only for the sounds it plays, and a test program for the ones its tests
// play, once. In the game, background workers make each clip as soon as a
// scene asks for it, in the order of asking (where there are no workers,
// the frame loop makes them one between each two frames); a clip played
// before anyone got to it is made there and then (a few milliseconds).
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "shell/sounds/sound_catalogue.h"

namespace gg {

class Scene;

// A soundboard sound and the name its button shows.
struct NamedSound {
  ClipRef clip;
  std::string_view name;
};

class SoundLibrary {
public:
  static constexpr int kSoundboardCount = CatalogueLayout::kSoundboard;
  static constexpr int kBankSize = CatalogueLayout::kBank;
  static constexpr int kPrankCount = CatalogueLayout::kPrank;

  SoundLibrary();
  // Stops the background workers without waiting for the clips they are on.
  ~SoundLibrary();
  SoundLibrary(const SoundLibrary&) = delete;
  SoundLibrary& operator=(const SoundLibrary&) = delete;

  // Soundboard sound `i`, 0..99: page p (1..10), button n (1..10) is 10 (p - 1) + n - 1.
  NamedSound soundboard(int i) const;
  // Fart `i` (0..19) of the race bank of character `character` (1 Jim .. 5 Tom);
  // the twenty share the character's voice. Empty for any other character number.
  ClipRef bank(int character, int i) const;
  // Prank fart `i`, 0..kPrankCount - 1: loud ones for the prank and the power farts.
  ClipRef prank(int i) const;
  // The character's cartoon voice, 4 s long (1 Jim .. 5 Tom); empty for any other number.
  ClipRef voice(int character) const;
  ClipRef jailDoor() const;
  ClipRef explosion() const;
  ClipRef joke() const;
  // Short tunes for the main menu's music player, asked for in the order
  // the menu plays them.
  std::vector<ClipRef> menuMusic() const;

  // Every sound of the set by catalogue index, 0..count() - 1. This and
  // each clip getter above ask for their clips: they queue them for the
  // background workers, if any, and hand them out made or not.
  int count() const { return CatalogueLayout::kCount; }
  ClipRef at(int index) const;
  const SoundRecipe& recipe(int index) const;

  // The start calls below may come in any order, and any of them again.
  //
  // From now on each clip is made in the background as soon as it is asked
  // for, in the order of asking, by `workers` more threads. With none, the
  // clips asked for wait in that order for makeNextAskedFor() or for workers
  // started later. Clips asked for before the first call are made when first
  // played, as without it.
  void renderInBackground(int workers);
  // The game's start-up: clips are made in the background from now on, the
  // main menu's tunes first; nothing is made before the first
  // makeBetweenFrames().
  void renderForTheGame();
  // The frame loop's call after each frame: the first call starts the
  // background threads (renderForTheGame() first, if it has not been
  // called); where there are none, each call makes the next clip asked for,
  // so that the set is made a clip at a time and no frame waits on more
  // than one.
  void makeBetweenFrames();
  // Whether clips are made in the background rather than when first
  // played: a player may then wait for a clip to be made instead of making
  // it in its frame.
  bool inBackground() const { return backlog_ != nullptr; }
  // Makes the oldest clip asked for that nobody has begun, on the calling
  // thread; does nothing when there is none.
  void makeNextAskedFor() const;
  // Makes whatever is not made yet, on the calling thread and `threads` - 1
  // helpers; returns when the whole set is made.
  void prepareAll(int threads = 1) const;
  // Bytes of samples held by the clips made so far.
  std::size_t bytesHeld() const;

private:
  struct Backlog;

  std::vector<std::shared_ptr<ClipOnDemand>> clips_;
  // The workers' queue, shared with them: they may still be making a clip
  // after the library has gone, and nobody waits for them.
  std::shared_ptr<Backlog> backlog_;
  bool workersStarted_ = false; // by makeBetweenFrames()
};

// The library of the run a scene belongs to (RunState::sounds).
const SoundLibrary& sounds(const Scene& scene);

} // namespace gg
