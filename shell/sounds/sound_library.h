#pragma once
// The game's sounds, ready to play: every clip of the designed set (see
// sound_catalogue.h), synthesized when the game starts by worker threads.
// Asking for a clip that is not made yet makes it there and then (a few
// milliseconds) instead of waiting for the workers, so a press never waits
// on the whole set.
#include <atomic>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "shell/sounds/sound_catalogue.h"

namespace gg {

// A soundboard sound and the name its button shows.
struct NamedSound {
  ClipRef clip;
  std::string_view name;
};

struct SoundLibrarySettings {
  // Threads that render the whole set in the background; 0: render each clip
  // only when it is first asked for.
  int workers = 0;
};

class SoundLibrary {
public:
  static constexpr int kSoundboardCount = CatalogueLayout::kSoundboard;
  static constexpr int kBankSize = CatalogueLayout::kBank;
  static constexpr int kPrankCount = CatalogueLayout::kPrank;

  explicit SoundLibrary(SoundLibrarySettings settings = {});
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
  // Short tunes for the main menu's music player.
  std::vector<ClipRef> menuMusic() const;

  // Every sound of the set by catalogue index, 0..count() - 1.
  int count() const { return CatalogueLayout::kCount; }
  ClipRef at(int index) const;
  const SoundRecipe& recipe(int index) const;

  // Renders, on the calling thread too, whatever is not ready yet; returns
  // when the whole set is.
  void prepareAll() const;
  // Bytes of samples held by the clips made so far.
  std::size_t bytesHeld() const;

private:
  struct Entry;
  void workerLoop(std::stop_token stop);

  std::unique_ptr<Entry[]> entries_;
  mutable std::atomic<int> nextForWorkers_{0};
  std::vector<std::jthread> workers_;
};

// The game's one sound library, with its workers started on the first call:
// call it once early at start-up.
const SoundLibrary& sounds();

} // namespace gg
