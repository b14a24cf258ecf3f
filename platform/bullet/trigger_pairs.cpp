/*
 * Turns the pairs gathered since begin() into enter and exit calls on the scene. finish() sorts
 * them by key, walks them against the last step's list, then makes them the new last list. Until
 * that swap, wasTouching() answers for the step before.
 */
#include "platform/bullet/trigger_pairs.h"

#include <algorithm>

#include "platform/scene.h"

namespace gg {

namespace {

bool byKey(const TriggerContact& a, const TriggerContact& b) { return a.key < b.key; }

} // namespace

// The binary search holds because finish() sorted this list before swapping it in.
bool TriggerPairs::wasTouching(uint64_t key) const {
  return std::binary_search(last_.begin(), last_.end(), TriggerContact{.key = key}, byKey);
}

void TriggerPairs::finish(Scene& scene) {
  std::sort(now_.begin(), now_.end(), byKey);
  std::sort(passed_.begin(), passed_.end(), byKey);
  events_.clear();
  size_t was = 0;
  // Both lists are sorted, so `was` only moves forward: with last keys 3, 5 and present keys 5, 8,
  // key 3 exits, 5 stays silent and 8 enters below.
  for (const TriggerContact& gone : last_) {
    while (was < now_.size() && now_[was].key < gone.key) ++was;
    if (was == now_.size() || now_[was].key != gone.key) events_.push_back({gone, false});
  }
  size_t is = 0;
  for (const TriggerContact& come : now_) {
    while (is < last_.size() && last_[is].key < come.key) ++is;
    if (is == last_.size() || last_[is].key != come.key) events_.push_back({come, true});
  }
  for (const TriggerContact& through : passed_) {
    events_.push_back({through, true});
    events_.push_back({through, false});
  }
  last_.swap(now_);
  // The events are a copy: a volume that hears one may switch colliders on
  // or off, which only shows at the next step.
  for (const Event& event : events_) tell(scene, event);
}

void TriggerPairs::tell(Scene& scene, const Event& event) const {
  const TriggerContact& c = event.contact;
  if (c.firstIsTrigger) {
    if (event.enter) scene.triggerEnter(*c.first, *c.second);
    else scene.triggerExit(*c.first, *c.second);
  }
  if (c.secondIsTrigger) {
    if (event.enter) scene.triggerEnter(*c.second, *c.first);
    else scene.triggerExit(*c.second, *c.first);
  }
}

void TriggerPairs::clear() {
  last_.clear();
  now_.clear();
  passed_.clear();
  events_.clear();
}

} // namespace gg
