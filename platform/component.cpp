#include "platform/component.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace gg {

Scene& Component::scene() const { return object().scene(); }
Engine& Component::engine() const { return scene().engine(); }

Clock& Component::time() const { return engine().clock(); }
Store& Component::store() const { return engine().services().store; }
Random& Component::random() const { return engine().services().random; }
Log& Component::log() const { return engine().services().log; }
Audio& Component::audio() const { return engine().services().audio; }
Adverts& Component::adverts() const { return engine().services().adverts; }
Input& Component::input() const { return engine().services().input; }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  refreshLive();
}

// Live means: enabled, on an object active in the scene, and the scene has
// finished building. Each change of that is one onEnable or onDisable.
void Component::refreshLive() {
  if (gone_) return; // destroyed already: it hears nothing more
  const bool live = enabled_ && object_->activeInScene() && object_->scene().awake_;
  if (live == live_) return;
  live_ = live;
  if (!live) {
    onDisable();
    return;
  }
  object_->scene().enlist(*this);
  onEnable();
  if (!started_) object_->scene().queueStart(*this);
}

uint64_t Component::startSequence(Task<void> task) {
  assert(!gone_ && "startSequence() on a component that is being destroyed: the sequence would outlive it");
  return scene().scheduler().start(std::move(task), *this);
}

void Component::keepSequence(uint64_t id) {
  // Forgetting the finished ones only when the list has doubled keeps each
  // start O(1) amortised, and the list at most twice the number running.
  if (sequences_.size() >= nextPrune_) {
    const Scheduler& scheduler = scene().scheduler();
    std::erase_if(sequences_, [&](uint64_t kept) { return !scheduler.running(kept); });
    nextPrune_ = std::max(kFirstPrune, 2 * sequences_.size());
  }
  sequences_.push_back(id);
}

void Component::stopSequences() {
  Scheduler& scheduler = scene().scheduler();
  for (uint64_t id : sequences_) scheduler.stop(id);
  sequences_.clear();
}

void detail::shareSequence(Component& owner, SequenceRoot& root) {
  if (std::find(root.owners.begin(), root.owners.end(), &owner) != root.owners.end()) return;
  if (owner.gone_) {
    root.scheduler->stop(root.id);
    return;
  }
  root.owners.push_back(&owner);
  owner.keepSequence(root.id);
}

void Component::stopSequence(uint64_t id) { scene().scheduler().stop(id); }

bool Component::sequenceRunning(uint64_t id) const { return scene().scheduler().running(id); }

} // namespace gg
