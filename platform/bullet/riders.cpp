/*
 * Builds the tree over one carrier's riders, reordering them so each node covers a contiguous
 * range, and gathers the layer masks that mayMeet() tests.
 */
#include "platform/bullet/riders.h"

#include <algorithm>

namespace gg {

namespace {

constexpr int kMostInLeaf = 4;

} // namespace

void Riders::arrange() {
  arranged_ = true;
  nodes_.clear();
  layers_ = reached_ = 0;
  anyTrigger_ = false;
  for (const Rider& r : riders_) {
    layers_ |= layerBit(r.layer);
    reached_ |= r.reaches;
    anyTrigger_ = anyTrigger_ || r.isTrigger;
  }
  // build() reads the first rider of its range, so an empty list must not reach it.
  if (!riders_.empty()) build(0, int(riders_.size()));
}

// Halves the riders across the axis their centres spread most along, until
// a few are left.
int Riders::build(int begin, int end) {
  // An index, since the recursive calls grow nodes_ and may move its storage.
  const int at = int(nodes_.size());
  Node node{.centres = {riders_[size_t(begin)].centre, riders_[size_t(begin)].centre}, .begin = begin, .end = end};
  for (int i = begin; i < end; ++i) {
    const Rider& r = riders_[size_t(i)];
    node.centres.add({r.centre, r.centre});
    node.boxReach = std::max(node.boxReach, r.boxReach);
    node.reach = std::max(node.reach, r.reach);
  }
  nodes_.push_back(node);
  if (end - begin <= kMostInLeaf) return at;
  const glm::vec3 spread = node.centres.max - node.centres.min;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
  const int middle = begin + (end - begin) / 2;
  std::nth_element(riders_.begin() + begin, riders_.begin() + middle, riders_.begin() + end,
                   [&](const Rider& a, const Rider& b) { return a.centre[axis] < b.centre[axis]; });
  // Must come straight after this node is pushed: near() looks for the first half at `at + 1`.
  // Five riders split into two and three.
  build(begin, middle);
  const int second = build(middle, end);
  nodes_[size_t(at)].second = second;
  return at;
}

} // namespace gg
