#include "shell/sounds/sound_library.h"

#include <algorithm>
#include <cassert>

namespace gg {

struct SoundLibrary::Entry {
  enum State : int { Waiting, Rendering, Ready };
  std::atomic<int> state{Waiting};
  ClipRef clip;  // written once, before state becomes Ready

  // Makes the clip here unless another thread is at it; then waits for that
  // one clip.
  const ClipRef& get(const SoundRecipe& recipe) {
    int seen = state.load(std::memory_order_acquire);
    if (seen == Ready) return clip;
    if (seen == Waiting && state.compare_exchange_strong(seen, Rendering, std::memory_order_acquire)) {
      render(recipe);
      return clip;
    }
    while ((seen = state.load(std::memory_order_acquire)) != Ready) state.wait(seen, std::memory_order_acquire);
    return clip;
  }

  void render(const SoundRecipe& recipe) {
    auto made = std::make_shared<Clip>();
    made->name = recipe.name;
    made->samples = renderSound(recipe);
    clip = std::move(made);
    state.store(Ready, std::memory_order_release);
    state.notify_all();
  }
};

SoundLibrary::SoundLibrary(SoundLibrarySettings settings)
    : entries_(std::make_unique<Entry[]>(std::size_t(CatalogueLayout::kCount))) {
  // Build the recipes before any worker reads them: built first, they are
  // also destroyed after this library at exit, when the workers have stopped.
  soundCatalogue();
  for (int i = 0; i < settings.workers; ++i)
    workers_.emplace_back([this](std::stop_token stop) { workerLoop(stop); });
}

SoundLibrary::~SoundLibrary() = default;  // the workers stop after the clip each is on

void SoundLibrary::workerLoop(std::stop_token stop) {
  while (!stop.stop_requested()) {
    // The menu music first, as the main menu asks for it at once; then the rest.
    const int visited = nextForWorkers_.fetch_add(1);
    if (visited >= count()) return;
    const int index = (CatalogueLayout::kMenuMusicFirst + visited) % count();
    Entry& entry = entries_[std::size_t(index)];
    int waiting = Entry::Waiting;
    if (entry.state.compare_exchange_strong(waiting, Entry::Rendering, std::memory_order_acquire))
      entry.render(recipe(index));
  }
}

const SoundRecipe& SoundLibrary::recipe(int index) const {
  assert(index >= 0 && index < count() && "SoundLibrary: no sound has that catalogue index");
  return soundCatalogue()[std::size_t(index)];
}

ClipRef SoundLibrary::at(int index) const { return entries_[std::size_t(index)].get(recipe(index)); }

NamedSound SoundLibrary::soundboard(int i) const {
  assert(i >= 0 && i < kSoundboardCount && "soundboard(): sounds are numbered 0..99");
  const int index = CatalogueLayout::kSoundboardFirst + i;
  return {at(index), recipe(index).name};
}

ClipRef SoundLibrary::bank(int character, int i) const {
  assert(i >= 0 && i < kBankSize && "bank(): a bank holds farts 0..19");
  if (character < 1 || character > CatalogueLayout::kCharacters) return nullptr;
  return at(CatalogueLayout::kBankFirst + (character - 1) * kBankSize + i);
}

ClipRef SoundLibrary::prank(int i) const {
  assert(i >= 0 && i < kPrankCount && "prank(): no prank fart has that number");
  return at(CatalogueLayout::kPrankFirst + i);
}

ClipRef SoundLibrary::voice(int character) const {
  if (character < 1 || character > CatalogueLayout::kCharacters) return nullptr;
  return at(CatalogueLayout::kVoiceFirst + character - 1);
}

ClipRef SoundLibrary::jailDoor() const { return at(CatalogueLayout::kJailDoor); }
ClipRef SoundLibrary::explosion() const { return at(CatalogueLayout::kExplosion); }
ClipRef SoundLibrary::joke() const { return at(CatalogueLayout::kJoke); }

std::vector<ClipRef> SoundLibrary::menuMusic() const {
  std::vector<ClipRef> clips;
  for (int i = 0; i < CatalogueLayout::kMenuMusic; ++i) clips.push_back(at(CatalogueLayout::kMenuMusicFirst + i));
  return clips;
}

void SoundLibrary::prepareAll() const {
  for (int i = 0; i < count(); ++i) at(i);
}

std::size_t SoundLibrary::bytesHeld() const {
  std::size_t bytes = 0;
  for (int i = 0; i < count(); ++i) {
    const Entry& entry = entries_[std::size_t(i)];
    if (entry.state.load(std::memory_order_acquire) == Entry::Ready) bytes += entry.clip->samples.size() * sizeof(int16_t);
  }
  return bytes;
}

const SoundLibrary& sounds() {
  static const SoundLibrary library(
      {.workers = int(std::clamp(std::thread::hardware_concurrency(), 2u, 5u)) - 1});
  return library;
}

} // namespace gg
