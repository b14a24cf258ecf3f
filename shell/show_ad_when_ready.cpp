#include "shell/show_ad_when_ready.h"

namespace gg {

Task<bool> showAdWhenReady(Adverts& adverts, std::string placementId) {
  while (!adverts.isReady(placementId)) co_await wait(kAdPollSeconds);
  const std::optional<AdContent> content = adverts.content(placementId);
  // Missing content ends the moment silently: the player is never told.
  if (!content || !adverts.isShowable(*content)) co_return false;
  adverts.show(*content);
  co_return true;
}

} // namespace gg
