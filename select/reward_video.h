#pragma once
// The reward components: each sits on a button of its own ("watch a video"
// under a lock) and shows its character's rewarded advert through the
// advert service's listener side. The point is granted only when the
// service reports that this placement's advert was watched to the end.
#include <string>
#include <string_view>

#include "platform/adverts.h"
#include "platform/component.h"
#include "shell/ad_settings.h"

namespace gg {

class Button;
class RewardedProcess;

class RewardVideo : public Component, public AdListener {
public:
  std::string myPlacementId;
  RewardedProcess* rewardedProcess = nullptr;

  // Its own placement filled: the button can be pressed from now on.
  void OnAdReady(const std::string& placementId) override;
  void OnAdStarted(const std::string& placementId) override {}
  // Only reports of its own placement count: watched grants the point,
  // skipped closes the panel, failed writes the warning.
  void OnAdFinished(const std::string& placementId, ShowResult result) override;
  void OnAdError(const std::string& message) override {}

protected:
  // `character`: 2 Bob .. 5 Tom.
  explicit RewardVideo(int character);
  void start() override;

private:
  void ShowRewardedVideo();

  std::string gameId{kGameId};
  Button* myButton = nullptr;
  int character_;
};

class RewardBob final : public RewardVideo {
public:
  RewardBob() : RewardVideo(2) {}
  std::string_view kind() const override { return "RewardBob"; }
};

class RewardKim final : public RewardVideo {
public:
  RewardKim() : RewardVideo(3) {}
  std::string_view kind() const override { return "RewardKim"; }
};

class RewardDon final : public RewardVideo {
public:
  RewardDon() : RewardVideo(4) {}
  std::string_view kind() const override { return "RewardDon"; }
};

class RewardTom final : public RewardVideo {
public:
  RewardTom() : RewardVideo(5) {}
  std::string_view kind() const override { return "RewardTom"; }
};

} // namespace gg
