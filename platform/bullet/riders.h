#pragma once
// The colliders one body carries (the zones on a spinning planet), where they
// stand still in its frame: kept in a tree of nested boxes, so a collider
// passing by finds the few it may meet without a look at each one.
#include <vector>

#include <glm/glm.hpp>

#include "platform/bullet/shapes.h"
#include "platform/physics.h"

namespace gg {

class Riders {
public:
  struct Rider {
    int collider = 0;       // the caller's number for it
    glm::vec3 centre{0.0f}; // in the carrier's frame
    float boxReach = 0.0f;  // of its world box, from its centre
    float reach = 0.0f;     // its centre's distance from the carrier's centre
    int layer = 0;
    LayerMask reaches = 0;
    bool isTrigger = false;
  };

  // The riders are to be told again (one came, went or moved on the body).
  void forget() {
    riders_.clear();
    nodes_.clear();
    arranged_ = false;
  }
  bool empty() const { return riders_.empty(); }
  bool arranged() const { return arranged_; }
  void add(const Rider& rider) { riders_.push_back(rider); }
  // Builds the tree of the riders told since forget().
  void arrange();
  // Whether a collider on `layer` that reaches `reaches` may meet any of
  // them: a trigger volume and a visitor that reach each other's layers.
  bool mayMeet(int layer, LayerMask reaches, bool isTrigger) const {
    return (reaches & layers_) && (reached_ & layerBit(layer)) && (isTrigger || anyTrigger_);
  }

  // Calls `visit` with each rider whose centre may lie within
  // `ball(boxReach, reach)` of `box` (all in the carrier's frame); `ball`
  // grows with both.
  template <class Ball, class Visit> void near(const Bounds& box, Ball ball, Visit visit) const {
    if (!nodes_.empty()) near(0, box, ball, visit);
  }

private:
  // The riders from `begin` to `end`: the box round their centres and the
  // most of their measures; a branch's two halves follow it, the first
  // straight after.
  struct Node {
    Bounds centres;
    float boxReach = 0.0f;
    float reach = 0.0f;
    int begin = 0;
    int end = 0;
    int second = 0; // the second half's node, or 0 for a leaf
  };
  int build(int begin, int end);
  template <class Ball, class Visit> void near(int at, const Bounds& box, Ball& ball, Visit& visit) const {
    const Node& node = nodes_[size_t(at)];
    const float margin = ball(node.boxReach, node.reach);
    const Bounds grown{node.centres.min - margin, node.centres.max + margin};
    if (!grown.overlaps(box)) return;
    if (node.second == 0) {
      for (int i = node.begin; i < node.end; ++i) visit(riders_[size_t(i)]);
      return;
    }
    near(at + 1, box, ball, visit);
    near(node.second, box, ball, visit);
  }

  std::vector<Rider> riders_;
  std::vector<Node> nodes_;
  LayerMask layers_ = 0;  // that the riders stand on
  LayerMask reached_ = 0; // by any rider
  bool anyTrigger_ = false;
  bool arranged_ = false;
};

} // namespace gg
