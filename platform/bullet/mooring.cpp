#include "platform/bullet/mooring.h"

#include <algorithm>

#include "platform/object.h"

namespace gg {

bool Mooring::holds(uint32_t generation, bool untouched) {
  if (!kept_ || generation != generation_) return false;
  if (untouched) return true;
  for (int i = 0; i < count_; ++i) {
    Link& link = links_[size_t(i)];
    const Object& object = *link.object;
    // Untouched since: it stands as it stood.
    if (object.placings() == link.placings) continue;
    if (object.parent() != link.parent || object.localScale() != link.scale ||
        object.localPosition() != link.position || object.localRotation() != link.rotation)
      return false;
    // Set again to where it was: as good as untouched.
    link.placings = object.placings();
  }
  return true;
}

Pose Mooring::moor(const Object& object, glm::vec3 centre, Carriers carriers, uint32_t generation) {
  carrier = -1;
  count_ = 0;
  kept_ = true;
  generation_ = generation;
  for (const Object* up = &object; up; up = up->parent()) {
    auto found = std::lower_bound(carriers.begin(), carriers.end(), std::pair<const Object*, int>{up, -1});
    // The carrier itself and what is above it move the collider only
    // through the carrier's pose, which the body gives every step, and their
    // chain, which the physics watches for all.
    if (found != carriers.end() && found->first == up) {
      carrier = found->second;
      break;
    }
    if (count_ == kMostLinks) {
      kept_ = false;
      continue;
    }
    links_[size_t(count_++)] = {up, up->parent(), up->localPosition(), up->localRotation(), up->localScale(),
                                up->placings()};
  }
  return worldPose(object) * Pose{centre};
}

bool CarrierChain::changed(const Object& carrier) {
  size_t i = 0;
  bool same = true;
  for (const Object* up = &carrier; up; up = up->parent(), ++i) {
    const Link link{up, up->parent(), up->localScale()};
    if (i < links_.size() && links_[i] == link) continue;
    same = false;
    links_.resize(std::max(links_.size(), i + 1));
    links_[i] = link;
  }
  if (i != links_.size()) same = false;
  links_.resize(i);
  return !same;
}

} // namespace gg
