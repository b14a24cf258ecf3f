/*
 * Passes advert calls on to the wrapped service, but gives no content and drops shows while
 * leaving_() answers true.
 */
#include "platform/leaving_scene_adverts.h"

namespace gg {

bool LeavingSceneAdverts::isReady(const std::string& placementId) {
  // Asked before leaving_(), since a short-circuit the other way round would skip the service.
  const bool ready = service_.isReady(placementId);
  return ready && !leaving_();
}

std::optional<AdContent> LeavingSceneAdverts::content(const std::string& placementId) {
  if (leaving_()) return std::nullopt;
  return service_.content(placementId);
}

void LeavingSceneAdverts::show(const AdContent& content) {
  if (leaving_()) return;
  service_.show(content);
}

void LeavingSceneAdverts::show(const std::string& placementId) {
  if (leaving_()) return;
  service_.show(placementId);
}

} // namespace gg
