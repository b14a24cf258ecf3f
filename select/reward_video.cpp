/*
 * Ties one button to one rewarded placement and turns the advert service's reports into a result
 * for RewardedProcess. A press asks for the advert, and the outcome comes back later through
 * OnAdFinished, matched by placement name.
 */
#include "select/reward_video.h"

#include <cassert>

#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "select/rewarded_process.h"

namespace gg {

// The placement list begins at character 2, so Tom, number 5, takes index 3.
RewardVideo::RewardVideo(int character)
    : myPlacementId(kRewardPlacements[size_t(character - 2)]), character_(character) {
  assert(character >= 2 && character <= 5 && "RewardVideo: the lockable characters are 2 Bob to 5 Tom");
}

void RewardVideo::start() {
  myButton = object().get<Button>();
  assert(myButton && "A reward component needs a Button on its own object");
  // Covers an advert that is already filled; one that fills later enables the button through
  // OnAdReady.
  myButton->setInteractable(adverts().isReady(myPlacementId));
  myButton->onPress([this] { ShowRewardedVideo(); });
  // Listening starts before initialize, so a report made during that call is not missed.
  adverts().addListener(*this);
  // The reward side always runs in test mode.
  adverts().initialize(gameId, true);
}

void RewardVideo::ShowRewardedVideo() { adverts().show(myPlacementId); }

void RewardVideo::OnAdReady(const std::string& placementId) {
  if (placementId == myPlacementId && myButton) myButton->setInteractable(true);
}

void RewardVideo::OnAdFinished(const std::string& placementId, ShowResult result) {
  // Every reward component hears every placement's report; acting on the
  // others' would unlock all four characters with one advert.
  if (placementId != myPlacementId) return;
  assert(rewardedProcess && "A reward component's rewardedProcess must be wired to the scene's RewardedProcess");
  switch (result) {
  case ShowResult::Failed: log().warning("The ad did not finish due to an error"); break;
  case ShowResult::Skipped: rewardedProcess->NoClicked(); break;
  case ShowResult::Finished: rewardedProcess->grant(character_); break;
  }
}

} // namespace gg
