#include "shell/sounds/sound_library.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/background_threads.h"
#include "platform/misuse.h"
#include "platform/thread_priority.h"
#include "shell/run_state.h"

namespace gg {

// The clips asked for and not yet taken by a worker, oldest first.
struct SoundLibrary::Backlog {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::shared_ptr<ClipOnDemand>> clips;
  std::vector<bool> queued;  // by catalogue index: asked for once already
  bool closed = false;

  // One worker: takes the oldest clip asked for, unless a sound object has
  // already begun it, until the library closes.
  static void work(const std::shared_ptr<Backlog>& backlog) {
    giveWayToTheFrameLoop();
    for (;;) {
      std::shared_ptr<ClipOnDemand> clip;
      {
        std::unique_lock lock(backlog->mutex);
        backlog->wake.wait(lock, [&] { return backlog->closed || !backlog->clips.empty(); });
        if (backlog->closed) return;
        clip = backlog->takeOldest();
      }
      clip->makeUnlessBegun();
    }
  }

  // The oldest clip asked for; the caller holds the lock and has checked
  // there is one.
  std::shared_ptr<ClipOnDemand> takeOldest() {
    std::shared_ptr<ClipOnDemand> clip = std::move(clips.front());
    clips.pop_front();
    return clip;
  }
};

SoundLibrary::SoundLibrary() {
  const std::vector<SoundRecipe>& catalogue = soundCatalogue();
  clips_.reserve(catalogue.size());
  // Each clip keeps its own copy of its recipe: a worker may still be making
  // it while the program exits and the catalogue goes.
  for (const SoundRecipe& recipe : catalogue)
    clips_.push_back(std::make_shared<ClipOnDemand>([recipe] { return Clip{recipe.name, renderSound(recipe)}; }));
}

SoundLibrary::~SoundLibrary() {
  if (!backlog_) return;
  std::lock_guard lock(backlog_->mutex);
  backlog_->closed = true;
  backlog_->clips.clear();
  backlog_->wake.notify_all();
}

void SoundLibrary::renderInBackground(int workers) {
  if (!backlog_) {
    backlog_ = std::make_shared<Backlog>();
    backlog_->queued.assign(clips_.size(), false);
  }
  // Detached: quitting never waits for the clip a worker is making.
  for (int i = 0; i < workers; ++i) std::thread(Backlog::work, backlog_).detach();
}

void SoundLibrary::renderForTheGame() {
  if (backlog_) return;
  renderInBackground(0);
  // The main menu's first tune comes first.
  menuMusic();
}

void SoundLibrary::makeBetweenFrames() {
  renderForTheGame();
  if (backgroundThreads() == 0) return makeNextAskedFor();
  // The workers start once the first frame is on screen: until then the
  // start-up has every core, and the clips asked for wait in order.
  if (workersStarted_) return;
  workersStarted_ = true;
  renderInBackground(backgroundThreads());
}

void SoundLibrary::makeNextAskedFor() const {
  if (!backlog_) return;
  std::shared_ptr<ClipOnDemand> clip;
  {
    std::lock_guard lock(backlog_->mutex);
    if (backlog_->clips.empty()) return;
    clip = backlog_->takeOldest();
  }
  clip->makeUnlessBegun();
}

const SoundRecipe& SoundLibrary::recipe(int index) const {
  require(index >= 0 && index < count(), "SoundLibrary: no sound has that catalogue index");
  return soundCatalogue()[std::size_t(index)];
}

ClipRef SoundLibrary::at(int index) const {
  require(index >= 0 && index < count(), "SoundLibrary: no sound has that catalogue index");
  const std::shared_ptr<ClipOnDemand>& clip = clips_[std::size_t(index)];
  if (backlog_ && !clip->ready()) {
    std::lock_guard lock(backlog_->mutex);
    if (!backlog_->queued[std::size_t(index)]) {
      backlog_->queued[std::size_t(index)] = true;
      backlog_->clips.push_back(clip);
      backlog_->wake.notify_one();
    }
  }
  return clip;
}

NamedSound SoundLibrary::soundboard(int i) const {
  require(i >= 0 && i < kSoundboardCount, "soundboard(): sounds are numbered 0..99");
  const int index = CatalogueLayout::kSoundboardFirst + i;
  return {at(index), recipe(index).name};
}

ClipRef SoundLibrary::bank(int character, int i) const {
  require(i >= 0 && i < kBankSize, "bank(): a bank holds farts 0..19");
  if (character < 1 || character > roster::kCount) return nullptr;
  return at(CatalogueLayout::kBankFirst + (character - 1) * kBankSize + i);
}

ClipRef SoundLibrary::prank(int i) const {
  require(i >= 0 && i < kPrankCount, "prank(): no prank fart has that number");
  return at(CatalogueLayout::kPrankFirst + i);
}

ClipRef SoundLibrary::voice(int character) const {
  if (character < 1 || character > roster::kCount) return nullptr;
  return at(CatalogueLayout::kVoiceFirst + character - 1);
}

ClipRef SoundLibrary::jailDoor() const { return at(CatalogueLayout::kJailDoor); }
ClipRef SoundLibrary::explosion() const { return at(CatalogueLayout::kExplosion); }
ClipRef SoundLibrary::joke() const { return at(CatalogueLayout::kJoke); }

std::vector<ClipRef> SoundLibrary::menuMusic() const {
  std::vector<ClipRef> clips(CatalogueLayout::kMenuMusic);
  // The menu's player starts at the second tune of its list and wraps round.
  for (int k = 1; k <= CatalogueLayout::kMenuMusic; ++k) {
    const int i = k % CatalogueLayout::kMenuMusic;
    clips[std::size_t(i)] = at(CatalogueLayout::kMenuMusicFirst + i);
  }
  return clips;
}

void SoundLibrary::prepareAll(int threads) const {
  std::atomic<int> next{0};
  const auto work = [&] {
    for (int i = next++; i < count(); i = next++) clips_[std::size_t(i)]->makeUnlessBegun();
  };
  {
    std::vector<std::jthread> helpers;
    for (int i = 1; i < threads; ++i) helpers.emplace_back(work);
    work();
  }
  // A background worker may still be on one.
  for (const auto& clip : clips_) clip->get();
}

std::size_t SoundLibrary::bytesHeld() const {
  std::size_t bytes = 0;
  for (const auto& clip : clips_)
    if (clip->ready()) bytes += clip->get().samples.size() * sizeof(int16_t);
  return bytes;
}

const SoundLibrary& sounds(const Scene& scene) {
  const SoundLibrary* library = runState(scene).sounds;
  require(library != nullptr, "the game's scenes need a SoundLibrary: give the run state one (RunState::sounds)");
  return *library;
}

} // namespace gg
