/*
 * Runs placements as small state machines: startLoad plans a load's length and outcome, advance
 * counts it down and queues the answer, and begin and end put an advert on screen and take it off.
 * All placements share screen_, which acts as a lock: while it is set, none can be shown. Game
 * calls only append to queued_, and deliverCallbacks hands that queue to the listeners later. Time
 * enters through tick alone; calls to advance with zero seconds just let an instant load answer.
 */
#include "platform/adverts/local_adverts.h"

#include <algorithm>
#include <cassert>
#include <cctype>

#include "platform/random.h"

namespace gg {

// Called only inside an assert, hence maybe_unused for builds that compile asserts away. The
// lambda takes unsigned char because std::isdigit is undefined for negative char values.
[[maybe_unused]] static bool isGameId(const std::string& gameId) {
  return gameId.size() == 7 && std::all_of(gameId.begin(), gameId.end(), [](unsigned char c) { return std::isdigit(c); });
}

LocalAdverts::LocalAdverts(AdSettings settings, Random& random) : settings_(std::move(settings)), random_(random) {
  assert(settings_.retrySeconds > 0.0 && "AdSettings::retrySeconds must be positive, or a placement that never fills retries in a loop");
  assert(settings_.maxRetrySeconds >= settings_.retrySeconds && "AdSettings::maxRetrySeconds is below retrySeconds");
  assert(settings_.loadSeconds >= 0.0 && "AdSettings::loadSeconds must not be negative");
}

void LocalAdverts::initialize(const std::string& gameId, bool testMode) {
  assert(isGameId(gameId) && "initialize() takes the game identifier setting: exactly 7 decimal digits");
  gameId_ = gameId;
  testMode_ = testMode;
  // A repeated call has replaced the stored identifier and flag by now, but it does not touch the
  // loads.
  if (++initializations_ > 1) return;
  // Placements asked for before the service started begin loading now.
  for (auto& [id, p] : placements_) advance(p, 0.0);
}

// Finds or creates the placement. The reference stays valid while others are added, because
// std::map does not move its nodes and no method here erases one.
LocalAdverts::Placement& LocalAdverts::placement(const std::string& placementId) {
  auto it = placements_.find(placementId);
  if (it != placements_.end()) return it->second;
  Placement& p = placements_[placementId];
  p.id = placementId;
  const auto& rewarded = settings_.rewardedPlacements;
  p.kind = std::find(rewarded.begin(), rewarded.end(), placementId) != rewarded.end() ? AdKind::Rewarded
                                                                                       : AdKind::Interstitial;
  startLoad(p);
  // In ready mode this makes the very first isReady after initialize return true, unless an advert
  // is on screen.
  advance(p, 0.0);
  return p;
}

void LocalAdverts::startLoad(Placement& p, double extraWait) {
  p.state = PlacementState::Loading;
  if (p.answer) {
    // The driver's word holds at once and for as long as it is not changed.
    p.fills = *p.answer != AdAnswer::NotReady;
    // Infinity less a finite tick is still above zero, so a placement told NotReady neither fills
    // nor counts failures.
    p.loadLeft = p.fills ? 0.0 : kNever;
    return;
  }
  switch (settings_.mode) {
  case AdMode::Ready:
    p.fills = true;
    p.loadLeft = 0.0;
    break;
  case AdMode::Slow:
    p.fills = true;
    p.loadLeft = settings_.loadSeconds;
    break;
  case AdMode::Offline:
    p.fills = false;
    p.loadLeft = settings_.loadSeconds;
    break;
  case AdMode::Flaky: {
    const float load = float(settings_.loadSeconds);
    // With loadSeconds at 3 this lies between 0.3 and 6 seconds. Both draws move the shared
    // generator on, so adding, dropping or reordering one changes what its other users get.
    p.loadLeft = random_.range(0.1f * load, 2.0f * load);
    p.fills = random_.range(0, 100) < settings_.flakyFillPercent;
    break;
  }
  }
  // extraWait turns negative when a tick overran the failure by more than the back-off; the load
  // is then shortened.
  p.loadLeft += extraWait;
}

void LocalAdverts::advance(Placement& p, double realSeconds) {
  if (p.state != PlacementState::Loading) return;
  if (!p.answer && initializations_ == 0) return; // the network does not know the game yet
  p.loadLeft -= realSeconds;
  if (p.loadLeft > 0.0) return;
  if (p.fills) {
    p.state = PlacementState::Ready;
    p.failures = 0;
    queue({.kind = Callback::Kind::Ready, .placementId = p.id});
    return;
  }
  ++p.failures;
  // With the default 2 and 60 seconds, failures in a row wait 2, 4, 8, 16, 32 and then 60: the
  // sixth reaches 64 and is capped below. The loop stops at the cap, so a long run of failures
  // cannot overflow the value.
  double backOff = settings_.retrySeconds;
  for (int i = 1; i < p.failures && backOff < settings_.maxRetrySeconds; ++i) backOff *= 2.0;
  // The time this tick ran past the failure already counts towards the wait.
  const double overrun = -p.loadLeft;
  // In offline mode a 3 s load, a 2 s wait and a 0.5 s overrun put the next answer 4.5 s away.
  // startLoad does not advance, so one call answers at most one load, however long the tick.
  startLoad(p, std::min(backOff, settings_.maxRetrySeconds) - overrun);
}

bool LocalAdverts::isReady(const std::string& placementId) {
  Placement& p = placement(placementId);
  ++p.counts.asked;
  return p.state == PlacementState::Ready && !screen_;
}

std::optional<AdContent> LocalAdverts::content(const std::string& placementId) {
  Placement& p = placement(placementId);
  ++p.counts.content;
  // An unset optional compares unequal to a value, so without the driver's word a ready placement
  // yields an advert. NoContent gives nothing here even though isReady returns true.
  if (p.state != PlacementState::Ready || screen_ || p.answer == AdAnswer::NoContent) return std::nullopt;
  const auto kind = p.answer == AdAnswer::NotShowable ? AdContent::Kind::Other : AdContent::Kind::Advert;
  return AdContent{.placementId = placementId, .kind = kind};
}

// Stricter than isReady: a placement answering NoContent or NotShowable reaches the Ready state
// too, but is refused here.
bool LocalAdverts::canShow(const Placement& p) const {
  return p.state == PlacementState::Ready && !screen_ && (!p.answer || *p.answer == AdAnswer::Ready);
}

void LocalAdverts::show(const AdContent& content) {
  assert(isShowable(content) && "show() was given content that is not an advert: check isShowable() first");
  Placement& p = placement(content.placementId);
  if (!canShow(p)) {
    // Content kept from an earlier frame, now stale. The game asked for no
    // outcome, so it only counts.
    ++p.counts.failed;
    return;
  }
  begin(p, false);
}

void LocalAdverts::show(const std::string& placementId) {
  Placement& p = placement(placementId);
  if (!canShow(p)) {
    ++p.counts.failed;
    // The screen is tested first, since a ready placement is also refused while an advert is up.
    // Ready with a free screen leaves only the driver's answer as the cause.
    const char* why = screen_ ? "another advert is on screen" : p.state == PlacementState::Ready ? "it holds no advert" : "it is not ready";
    queue({.kind = Callback::Kind::Error, .placementId = placementId,
           .message = "Placement " + placementId + " cannot show: " + why});
    queue({.kind = Callback::Kind::Finished, .placementId = placementId, .result = ShowResult::Failed});
    return;
  }
  begin(p, true);
}

// Callers must have passed canShow. screen_ is overwritten unasked, and a placement displaced that
// way would stay in Showing, as only end takes it out.
void LocalAdverts::begin(Placement& p, bool toListeners) {
  ++p.counts.shown;
  p.state = PlacementState::Showing;
  screen_ = Screen{.placementId = p.id, .kind = p.kind, .toListeners = toListeners};
  if (toListeners) queue({.kind = Callback::Kind::Started, .placementId = p.id});
}

double LocalAdverts::length(AdKind kind) const {
  return kind == AdKind::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
}

void LocalAdverts::end(ShowResult result) {
  // Needs an advert on screen. The copy comes first because the reset destroys the placement
  // identifier used below.
  const Screen screen = *screen_;
  screen_.reset();
  Placement& p = placements_.at(screen.placementId);
  AdCounts& counts = p.counts;
  ++(result == ShowResult::Finished ? counts.finished : result == ShowResult::Skipped ? counts.skipped : counts.failed);
  if (screen.toListeners) queue({.kind = Callback::Kind::Finished, .placementId = p.id, .result = result});
  // Like a real SDK, the placement fetches its next advert once this one is gone.
  startLoad(p);
  // An instant load answers here, so its Ready callback is queued behind any Finished one.
  advance(p, 0.0);
}

void LocalAdverts::tick(double realSeconds) {
  // Loads advance before the advert is timed, so a load started by end below is not charged for
  // this tick.
  for (auto& [id, p] : placements_) advance(p, realSeconds);
  if (!screen_) return;
  screen_->shown += realSeconds;
  const bool runOut = screen_->shown >= length(screen_->kind);
  // waitForClose holds back interstitials only; a rewarded advert ends at its length either way.
  const bool endsByItself = screen_->kind == AdKind::Rewarded || !settings_.waitForClose;
  if (runOut && endsByItself) end(result_);
}

std::optional<AdOnScreen> LocalAdverts::onScreen() const {
  if (!screen_) return std::nullopt;
  const double runs = length(screen_->kind);
  return AdOnScreen{.placementId = screen_->placementId,
                    .kind = screen_->kind,
                    .secondsShown = screen_->shown,
                    .secondsLeft = std::max(0.0, runs - screen_->shown),
                    .canClose = screen_->kind == AdKind::Rewarded || screen_->shown >= runs};
}

// The outcome follows the player's action and ignores result_, which tick and closeShowing use
// instead.
void LocalAdverts::close() {
  if (!screen_) return;
  const bool runOut = screen_->shown >= length(screen_->kind);
  if (screen_->kind == AdKind::Rewarded) {
    end(runOut ? ShowResult::Finished : ShowResult::Skipped);
    return;
  }
  if (runOut) end(ShowResult::Finished);
}

void LocalAdverts::closeShowing() {
  if (screen_) end(result_);
}

void LocalAdverts::setAnswer(const std::string& placementId, AdAnswer answer) {
  Placement& p = placement(placementId);
  p.answer = answer;
  if (p.state == PlacementState::Showing) return; // takes effect when the advert ends
  // A ready placement given any answer but NotReady stays ready, so no second Ready callback is
  // queued. NotReady sends it back to loading for good.
  if (answer == AdAnswer::NotReady || p.state == PlacementState::Loading) {
    startLoad(p);
    advance(p, 0.0);
  }
}

void LocalAdverts::addListener(AdListener& listener) {
  // Expired entries must go before the comparison: a new listener may sit at a destroyed one's
  // address, and the stale entry would make it look already added.
  std::erase_if(listeners_, [](const auto& entry) { return entry.first.expired(); });
  for (const auto& [lifetime, known] : listeners_)
    if (known == &listener) return;
  listeners_.emplace_back(listener.lifetime(), &listener);
}

void LocalAdverts::deliverCallbacks() {
  // Listeners whose objects are gone (their scene was left) are dropped
  // before anything is delivered, so none of them is ever called.
  std::erase_if(listeners_, [](const auto& entry) { return entry.first.expired(); });
  // Taking the batch out leaves callbacks queued by a listener for the next call and keeps them
  // from disturbing this loop. A moved-from vector has unspecified contents, hence the clear.
  const auto callbacks = std::move(queued_);
  queued_.clear();
  const auto listeners = listeners_; // a callback may add listeners or show adverts
  for (const Callback& callback : callbacks) {
    for (const auto& [lifetime, listener] : listeners) {
      // An earlier callback in this pass may have destroyed the listener, leaving the copied
      // pointer dangling.
      if (lifetime.expired()) continue;
      switch (callback.kind) {
      case Callback::Kind::Ready:
        listener->OnAdReady(callback.placementId);
        break;
      case Callback::Kind::Started:
        listener->OnAdStarted(callback.placementId);
        break;
      case Callback::Kind::Finished:
        listener->OnAdFinished(callback.placementId, callback.result);
        break;
      case Callback::Kind::Error:
        listener->OnAdError(callback.message);
        break;
      }
    }
  }
}

// Looks up without creating, unlike isReady, so reading the counts does not start a load.
AdCounts LocalAdverts::counts(const std::string& placementId) const {
  auto it = placements_.find(placementId);
  return it == placements_.end() ? AdCounts{} : it->second.counts;
}

PlacementState LocalAdverts::state(const std::string& placementId) const {
  auto it = placements_.find(placementId);
  return it == placements_.end() ? PlacementState::Loading : it->second.state;
}

int LocalAdverts::fillFailures(const std::string& placementId) const {
  auto it = placements_.find(placementId);
  return it == placements_.end() ? 0 : it->second.failures;
}

} // namespace gg
