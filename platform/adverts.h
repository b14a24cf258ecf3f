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

// Receives the service's callbacks, always on the frame-loop thread at the
// start of a frame. The service drops a listener once the listener object is
// destroyed, so a listener whose scene was left hears nothing more.
class AdListener {
public:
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

// How a placement answers, as the script driver sets it.
enum class AdAnswer { Ready, NotReady, NoContent, NotShowable };

// What happened at one placement, for tests and the script driver.
struct AdCounts {
  int asked = 0; // is-ready queries
  int shown = 0;
  int finished = 0;
  int skipped = 0;
  int failed = 0;
};

class Adverts {
public:
  virtual ~Adverts() = default;

  // Game side ---------------------------------------------------------------
  virtual void initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool isReady(const std::string& placementId) = 0;
  virtual std::optional<AdContent> content(const std::string& placementId) = 0;
  virtual bool isShowable(const AdContent& content) const { return content.kind == AdContent::Kind::Advert; }
  // Shows the content; the game hears nothing of the outcome.
  virtual void show(const AdContent& content) = 0;
  virtual void addListener(AdListener& listener) = 0;
  // Shows by placement; the outcome reaches the listeners' OnAdFinished.
  virtual void show(const std::string& placementId) = 0;

  // Engine side ---------------------------------------------------------------
  // An advert covers the game: the frame loop runs no game frames.
  virtual bool covering() const = 0;
  // Real time passes for the advert on screen and for loading placements.
  virtual void tick(double realSeconds) = 0;
  // Delivers the callbacks queued since the last frame.
  virtual void deliverCallbacks() = 0;

  // Test and driver side ------------------------------------------------------
  virtual void setAnswer(const std::string& placementId, AdAnswer answer) = 0;
  virtual void setResult(ShowResult result) = 0;
  // Ends the advert on screen now, with the result set by setResult.
  virtual void closeShowing() = 0;
  virtual AdCounts counts(const std::string& placementId) const = 0;
  virtual int initializations() const = 0;
};

} // namespace gg
