#pragma once
// The advert moment every advert-showing scene uses: wait until a placement
// is ready, then show it, while the game carries on.
#include <string>

#include "platform/adverts.h"
#include "platform/task.h"

namespace gg {

// How often a waiting advert moment asks again, in scaled seconds.
inline constexpr double kAdPollSeconds = 0.25;

// Asks whether `placementId` is ready at once, then every 0.25 s of scaled
// time until it is; gets its content and shows it with no callback. Returns
// true at once when the show was requested, false (having shown nothing) when
// the placement held no content or content that is not an advert. It never
// waits for the advert itself. `adverts` is the engine's service, which
// outlives every scene; the placement is copied, so the caller's field may
// change meanwhile.
//
// The numbered twins of a game class are one line each:
//   Task<> ShowAdWhenReady2() { co_await showAdWhenReady(adverts(), placementId2); }
// and a rewarded one goes on with its grant only when this returns true:
//   const bool requested = co_await showAdWhenReady(adverts(), placementId2);
//   if (requested) GrantKim();
// Keep the co_await out of the condition of an if, a while or a switch: this
// compiler (GCC 12) silently drops the whole sequence body when it sits there.
Task<bool> showAdWhenReady(Adverts& adverts, std::string placementId);

} // namespace gg
