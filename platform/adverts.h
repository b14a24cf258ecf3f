#pragma once
// The advertising service: interstitial and rewarded video adverts by
// placement identifier. The game speaks only to this interface, so a real
// network's SDK can stand behind it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gg {

enum class ShowResult { Finished, Skipped, Failed };

// Whether a placement holds adverts the player may close at once (interstitial,
// after a short wait) or adverts that pay out when watched to the end.
enum class AdKind { Interstitial, Rewarded };

// Receives the service's callbacks, always on the frame-loop thread at the
// start of a frame. The service drops a listener once the listener object is
// destroyed, so a listener whose scene was left hears nothing more.
class AdListener {
public:
  AdListener() = default;
  // A copy is a listener of its own, with its own lifetime.
  AdListener(const AdListener&) {}
  AdListener& operator=(const AdListener&) { return *this; }
  virtual ~AdListener() = default;
  virtual void OnAdReady(const std::string& placementId) = 0;
  virtual void OnAdStarted(const std::string& placementId) = 0;
  virtual void OnAdFinished(const std::string& placementId, ShowResult result) = 0;
  virtual void OnAdError(const std::string& message) = 0;

  // Expires when the listener is destroyed; the service holds it weakly.
  std::weak_ptr<void> lifetime() const { return lifetime_; }

private:
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

// What a placement holds once it is ready.
struct AdContent {
  enum class Kind { Advert, Other };
  std::string placementId;
  Kind kind = Kind::Advert;
};

// How a placement answers, as the script driver sets it: ready with an advert,
// not ready, ready but empty, ready with content that is not an advert.
enum class AdAnswer { Ready, NotReady, NoContent, NotShowable };

// What happened at one placement, for tests and the script driver.
struct AdCounts {
  int asked = 0;   // is-ready queries
  int content = 0; // get-content queries
  int shown = 0;   // adverts that went on screen
  // Outcomes. A show refused (placement not ready, no advert in it) counts as
  // failed without having been shown.
  int finished = 0;
  int skipped = 0;
  int failed = 0;
};

// The advert covering the game, as the window draws it.
struct AdOnScreen {
  std::string placementId;
  AdKind kind = AdKind::Interstitial;
  double secondsShown = 0.0;
  // Until the advert has run its length: an interstitial may then be closed,
  // a rewarded one has been watched.
  double secondsLeft = 0.0;
  // Whether the close control does something now: an interstitial only once
  // it has run its length, a rewarded advert always (closing it skips it).
  bool canClose = false;
};

class Adverts {
public:
  virtual ~Adverts() = default;

  // Game side ---------------------------------------------------------------
  // Starts the service for the game `gameId` (7 decimal digits). Calling it
  // again, with either test-mode flag, changes nothing but is counted.
  virtual void initialize(const std::string& gameId, bool testMode) = 0;
  // True when the placement can be shown now. Creates the placement on first
  // use, so asking starts it loading.
  virtual bool isReady(const std::string& placementId) = 0;
  // What the placement holds now; nothing when it is not ready or empty.
  virtual std::optional<AdContent> content(const std::string& placementId) = 0;
  virtual bool isShowable(const AdContent& content) const { return content.kind == AdContent::Kind::Advert; }
  // Shows showable content; the game hears nothing of the outcome, and the
  // listeners are not told either.
  virtual void show(const AdContent& content) = 0;
  // From now on `listener` hears the callbacks until it is destroyed. Adding
  // the same listener twice adds it once.
  virtual void addListener(AdListener& listener) = 0;
  // Shows by placement; the listeners hear OnAdStarted and then the outcome
  // through OnAdFinished (failed, with an OnAdError, when it cannot show).
  virtual void show(const std::string& placementId) = 0;

  // Engine side ---------------------------------------------------------------
  // An advert covers the game: the frame loop runs no game frames.
  virtual bool covering() const = 0;
  // Real time passes for the advert on screen and for loading placements.
  virtual void tick(double realSeconds) = 0;
  // Delivers the callbacks queued since the last frame.
  virtual void deliverCallbacks() = 0;

  // Window side ---------------------------------------------------------------
  // The advert on screen, if any.
  virtual std::optional<AdOnScreen> onScreen() const = 0;
  // The player pressed the advert's close control: an interstitial that has
  // run its length finishes, a rewarded advert not yet watched is skipped,
  // anything else is ignored.
  virtual void close() = 0;

  // Test and driver side ------------------------------------------------------
  // From now on the placement answers so, whatever the service would decide.
  virtual void setAnswer(const std::string& placementId, AdAnswer answer) = 0;
  // The outcome of adverts that run their length or end by closeShowing;
  // finished until set.
  virtual void setResult(ShowResult result) = 0;
  // Ends the advert on screen now, with the result set by setResult.
  virtual void closeShowing() = 0;
  // Zero counts for a placement never used.
  virtual AdCounts counts(const std::string& placementId) const = 0;
  // How many times initialize was called.
  virtual int initializations() const = 0;
};

} // namespace gg
