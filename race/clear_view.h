#pragma once
// Keeps a finish camera's view of the runner clear. The planet turns on under
// the finish, carrying its props, scenery and lap-line posts past the runner;
// while its camera is on, every shape that comes between the camera and any
// part of the runner is not drawn, and it is drawn again once it has passed.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"

namespace gg {

class Object;
class Shape;

class ClearView : public Behaviour<ClearView> {
public:
  static constexpr std::string_view Kind = "ClearView";

  Object* runner = nullptr;    // what the camera must see whole: the shapes under it
  std::vector<Object*> ground; // what the runner stands on (the planet's looks): never hidden

protected:
  // Every frame while the camera is on, after it has moved.
  void update() override;
  // The camera is off: everything hidden is drawn again.
  void onDisable() override;

private:
  // A shape that may come in the way, and where it stands in the frame of
  // the topmost object it hangs under (the planet, for most), which carries
  // it round as one: a frame's quick look at it costs one product.
  struct Candidate {
    Shape* shape;
    const Object* root;
    glm::vec3 middle; // in the root's frame
    float reach;      // round the middle, in world units, with room for its animation
  };
  void gather();

  std::vector<Candidate> candidates_;
  std::vector<const Candidate*> near_; // those near enough the lines to be looked at closely
  int sinceNear_ = 0;                  // frames since near_ was drawn up
  std::vector<Shape*> parts_;  // the runner's shapes
  std::vector<Shape*> hidden_; // the shapes this view keeps from being drawn
  bool gathered_ = false;
};

} // namespace gg
