/*
 * Answers advert queries from a table keyed by placement id and tallies requests per placement.
 * Showing by placement id settles the outcome at once but only queues the notice; listeners hear
 * of it when deliverCallbacks() runs. Listeners are raw pointers paired with a weak lifetime
 * token, which is checked before each call.
 */
#include "platform/recorded_adverts.h"

#include <algorithm>

namespace gg {

void RecordedAdverts::initialize(const std::string& gameId, bool) {
  gameId_ = gameId;
  ++initializations_;
}

AdAnswer RecordedAdverts::answer(const std::string& placementId) const {
  auto it = answers_.find(placementId);
  return it == answers_.end() ? AdAnswer::NotReady : it->second;
}

bool RecordedAdverts::isReady(const std::string& placementId) {
  ++counts_[placementId].asked;
  // NoContent and NotShowable count as ready here; only content() tells them apart from a real
  // advert.
  return answer(placementId) != AdAnswer::NotReady;
}

std::optional<AdContent> RecordedAdverts::content(const std::string& placementId) {
  ++counts_[placementId].content;
  switch (answer(placementId)) {
  case AdAnswer::NotReady:
  case AdAnswer::NoContent:
    return std::nullopt;
  case AdAnswer::NotShowable:
    return AdContent{.placementId = placementId, .kind = AdContent::Kind::Other};
  case AdAnswer::Ready:
    break;
  }
  return AdContent{.placementId = placementId, .kind = AdContent::Kind::Advert};
}

// Unlike the overload that takes a placement id, this one queues no result for the listeners.
void RecordedAdverts::show(const AdContent& content) {
  if (!isShowable(content)) return;
  ++counts_[content.placementId].shown;
}

void RecordedAdverts::addListener(AdListener& listener) {
  // Expired entries go first: a new listener may sit at a dead one's address and would otherwise
  // pass for a duplicate and never be added.
  std::erase_if(listeners_, [](const auto& entry) { return entry.first.expired(); });
  for (const auto& [lifetime, known] : listeners_)
    if (known == &listener) return;
  listeners_.emplace_back(listener.lifetime(), &listener);
}

void RecordedAdverts::show(const std::string& placementId) {
  AdCounts& count = counts_[placementId];
  ++count.shown;
  ++(result_ == ShowResult::Finished ? count.finished : result_ == ShowResult::Skipped ? count.skipped : count.failed);
  // The result is stored with the entry, so a later setResult() does not change a show already
  // made.
  finishedQueue_.emplace_back(placementId, result_);
}

void RecordedAdverts::deliverCallbacks() {
  std::erase_if(listeners_, [](const auto& entry) { return entry.first.expired(); });
  // Emptied before the loop, so a show() made inside a callback waits for the next
  // deliverCallbacks().
  auto queue = std::move(finishedQueue_);
  finishedQueue_.clear();
  const auto listeners = listeners_; // a callback may add listeners
  for (const auto& [placementId, result] : queue)
    for (const auto& [lifetime, listener] : listeners)
      if (!lifetime.expired()) listener->OnAdFinished(placementId, result);
}

AdCounts RecordedAdverts::counts(const std::string& placementId) const {
  auto it = counts_.find(placementId);
  return it == counts_.end() ? AdCounts{} : it->second;
}

} // namespace gg
