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
  const bool live = enabled_ && object_->activeInScene() && object_->scene().awake_;
  if (live == live_) return;
  live_ = live;
  if (!live) {
    onDisable();
    return;
  }
  onEnable();
  if (!started_) object_->scene().queueStart(*this);
}

uint64_t Component::startSequence(Task<void> task) {
  // Forget the ones that have finished, so the list stays as long as the
  // number running.
  Scheduler& scheduler = scene().scheduler();
  std::erase_if(sequences_, [&](uint64_t id) { return !scheduler.running(id); });
  const uint64_t id = scheduler.start(std::move(task));
  if (id != 0) sequences_.push_back(id);
  return id;
}

void Component::stopSequence(uint64_t id) { scene().scheduler().stop(id); }

bool Component::sequenceRunning(uint64_t id) const { return scene().scheduler().running(id); }

} // namespace gg
