#pragma once
// The local advert network: an advertising service that lives in the game's
// own process and behaves like a mobile advert SDK, with test adverts of its
// own making.
//
// Each placement is created the first time the game names it, and from then
// on goes round:
//
//   loading --fill--> ready --show--> showing --advert ends--> loading
//      ^                                                          |
//      '--- no fill: wait out the back-off, then load again ------'
//
// How long a load takes and whether it fills comes from AdSettings::mode;
// the driver's setAnswer overrides that per placement, at once and for good.
// Loading and showing run in real time (tick), so they go on while the game
// is in slow motion or paused. Nothing loads before the first initialize,
// except by the driver's word. Whether a placement holds interstitials or
// rewarded adverts comes from the account's table, AdSettings::rewardedPlacements.
// Only one advert is on screen at a time: while one is, no placement is
// ready. Every callback is queued and only delivered by deliverCallbacks(),
// never from inside the call that caused it. Only adverts shown by placement
// are reported to the listeners; fills are reported to them all.
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/adverts.h"
#include "platform/adverts/ad_settings.h"

namespace gg {

class Random;

enum class PlacementState { Loading, Ready, Showing };

class LocalAdverts final : public Adverts {
public:
  // `random` is the game's shared generator; flaky mode draws from it.
  LocalAdverts(AdSettings settings, Random& random);

  void initialize(const std::string& gameId, bool testMode) override;
  bool isReady(const std::string& placementId) override;
  std::optional<AdContent> content(const std::string& placementId) override;
  void show(const AdContent& content) override;
  void addListener(AdListener& listener) override;
  void show(const std::string& placementId) override;

  bool covering() const override { return screen_.has_value(); }
  void tick(double realSeconds) override;
  void deliverCallbacks() override;

  std::optional<AdOnScreen> onScreen() const override;
  void close() override;

  void setAnswer(const std::string& placementId, AdAnswer answer) override;
  void setResult(ShowResult result) override { result_ = result; }
  void closeShowing() override;
  AdCounts counts(const std::string& placementId) const override;
  int initializations() const override { return initializations_; }

  // For tests and the script driver. A placement never used reads as loading
  // with no failures.
  PlacementState state(const std::string& placementId) const;
  // Loads in a row that did not fill.
  int fillFailures(const std::string& placementId) const;
  const std::string& lastGameId() const { return gameId_; }
  bool lastTestMode() const { return testMode_; }
  int listenerCount() const { return int(listeners_.size()); }

private:
  static constexpr double kNever = std::numeric_limits<double>::infinity();

  struct Placement {
    std::string id;
    AdKind kind = AdKind::Interstitial;
    PlacementState state = PlacementState::Loading;
    double loadLeft = 0.0; // real seconds until the load in flight answers
    bool fills = true;     // how it will answer
    int failures = 0;
    std::optional<AdAnswer> answer; // the driver's word overrides the mode
    AdCounts counts;
  };

  struct Screen {
    std::string placementId;
    AdKind kind;
    double shown = 0.0;
    bool toListeners; // shown by placement: the listeners hear how it went
  };

  struct Callback {
    enum class Kind { Ready, Started, Finished, Error };
    Kind kind;
    std::string placementId = {};
    ShowResult result = ShowResult::Finished;
    std::string message = {};
  };

  Placement& placement(const std::string& placementId);
  // Plans the next load: how long it takes and whether it fills.
  void startLoad(Placement& p, double extraWait = 0.0);
  // Real time passes for a loading placement; a load that has run its time
  // answers, and one with no time left answers at once.
  void advance(Placement& p, double realSeconds);
  bool canShow(const Placement& p) const;
  void begin(Placement& p, bool toListeners);
  void end(ShowResult result);
  double length(AdKind kind) const;
  void queue(Callback callback) { queued_.push_back(std::move(callback)); }

  AdSettings settings_;
  Random& random_;
  std::map<std::string, Placement> placements_;
  std::optional<Screen> screen_;
  std::vector<std::pair<std::weak_ptr<void>, AdListener*>> listeners_;
  std::vector<Callback> queued_;
  ShowResult result_ = ShowResult::Finished;
  std::string gameId_;
  bool testMode_ = false;
  int initializations_ = 0;
};

} // namespace gg
