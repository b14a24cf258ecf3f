#pragma once
// The advertising service as the components of a scene reach it. Once a scene
// load is pending, the scene being left is as good as gone: none of its
// adverts may come up, or the advert would cover the next scene and hold its
// timeline back. Its placements then answer not ready, so a waiting advert
// moment keeps waiting and ends with the scene, never shown.
#include <functional>

#include "platform/adverts.h"

namespace gg {

class LeavingSceneAdverts final : public Adverts {
public:
  // `leaving` tells whether a scene load is pending.
  LeavingSceneAdverts(Adverts& service, std::function<bool()> leaving)
      : service_(service), leaving_(std::move(leaving)) {}

  void initialize(const std::string& gameId, bool testMode) override { service_.initialize(gameId, testMode); }
  // The ask still reaches the service (it is counted and starts the placement
  // loading); the answer is no while the scene is being left.
  bool isReady(const std::string& placementId) override;
  std::optional<AdContent> content(const std::string& placementId) override;
  bool isShowable(const AdContent& content) const override { return service_.isShowable(content); }
  // Ignored while the scene is being left.
  void show(const AdContent& content) override;
  void addListener(AdListener& listener) override { service_.addListener(listener); }
  // Ignored while the scene is being left; its listeners go with the scene.
  void show(const std::string& placementId) override;

  bool covering() const override { return service_.covering(); }
  void tick(double realSeconds) override { service_.tick(realSeconds); }
  void deliverCallbacks() override { service_.deliverCallbacks(); }
  std::optional<AdOnScreen> onScreen() const override { return service_.onScreen(); }
  void close() override { service_.close(); }
  void setAnswer(const std::string& placementId, AdAnswer answer) override { service_.setAnswer(placementId, answer); }
  void setResult(ShowResult result) override { service_.setResult(result); }
  void closeShowing() override { service_.closeShowing(); }
  AdCounts counts(const std::string& placementId) const override { return service_.counts(placementId); }
  int initializations() const override { return service_.initializations(); }

private:
  Adverts& service_;
  std::function<bool()> leaving_;
};

} // namespace gg
