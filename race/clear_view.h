#pragma once
// Keeps a finish camera's view of the runner clear. The planet turns on under
// the finish, carrying its props, scenery and lap-line posts past the runner,
// and its gas vents puffing; while its camera is on, every shape and every
// burst of puffs that comes between the camera and any part of the runner is
// not drawn, and it is drawn again once it has passed.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"

namespace gg {

class Object;
class ParticleBurst;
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
  // it round as one: the lines to the runner are taken into that frame, not
  // each shape out of it.
  struct Candidate {
    Component* drawn; // a Shape, or a ParticleBurst whose particles are looked at one by one
    ParticleBurst* burst;
    uint32_t root;    // in roots_
    glm::vec3 middle; // in the root's frame
    float reach;      // round the middle, in world units, with room for a burst's flight
    float room;       // more room round a shape once its figure has moved
    uint32_t placings; // its objects' placings below the root when gathered
    float due = 0.0f; // looked at next once closed_ is this far: till then it cannot reach a line
  };
  // Neighbouring candidates in a ball round them all, looked at first: a
  // prop's or a person's shapes, or a lone large one.
  struct Group {
    glm::vec3 middle;    // in the root's frame
    float reach;         // in world units
    uint32_t begin, end; // its candidates
    float due = 0.0f;    // drawn up next once closed_ is this far: till then it cannot come near a line
  };
  // A topmost object and its groups.
  struct Root {
    const Object* object;
    uint32_t begin, end;
  };
  // An object of the runner's figure, in an order where each comes after
  // its parent and before everything under it.
  struct Joint {
    const Object* object;
    int parent;   // in joints_; -1 for the runner
    uint32_t end; // the joint after all those under it
  };
  // A shape of the runner's and the joint that carries it.
  struct Part {
    const Shape* shape;
    uint32_t joint;
  };

  // A line from the eye to a part's middle, with the terms its distance
  // test needs.
  struct SightLine {
    glm::vec3 along; // from the eye
    float overLength2;
  };

  void gather();
  void gatherFigure();
  // Where the runner's shown parts stand now: their middles into partsNow_,
  // and the lines to them from `eye` into lines_.
  void placeFigure(glm::vec3 eye);
  // Lines side by side, a block at a time.
  static constexpr size_t kLanes = 4;
  struct LineBlock {
    float x[kLanes], y[kLanes], z[kLanes], overLength2[kLanes];
  };

  // The square of the distance from `point` to `line`.
  float toLine(glm::vec3 point, const SightLine& line) const;
  // The same to the nearest of lines_ (1e30 when there are none).
  float toNearestLine(glm::vec3 point) const;
  // Draws up near_ from the figure as placed now: the candidates that may
  // come near a line from the eye to the runner's parts before the next
  // time, each due when it may first do so.
  void drawUpNear(glm::vec3 eye);
  // Whether nothing `c` hangs from below its root has moved since it was
  // gathered (else its reach takes its room).
  bool still(const Candidate& c) const;
  // How far `c`, its middle at `middle` in the world, stands from the
  // nearest of lines_ beyond its reach.
  float clearance(const Candidate& c, glm::vec3 middle) const;
  // Whether `c` stands on one of lines_ now.
  bool blocks(const Candidate& c, glm::vec3 eye);

  std::vector<Root> roots_;
  std::vector<Group> groups_;
  std::vector<Candidate> candidates_;
  std::vector<uint32_t> near_; // the candidates that may come near the lines before the next draw-up
  // How much nearer anything may have come to the lines since the camera
  // came on, frame by frame; and what it was at the last draw-up.
  float closed_ = 0.0f;
  float drawnUpAt_ = 0.0f;
  bool drawnUp_ = false;
  std::vector<Joint> joints_;
  std::vector<Part> parts_;
  std::vector<glm::mat4> placed_;    // each joint's map to the world, as placeFigure last found it
  std::vector<glm::vec3> partsNow_;  // the shown parts' middles, as placeFigure last found them
  std::vector<SightLine> lines_;     // and the lines to them from the eye
  std::vector<LineBlock> lineBlocks_; // the same, side by side
  glm::vec3 eye_{0.0f};              // where the eye was
  std::vector<Component*> hidden_;   // what this view keeps from being drawn
  std::vector<glm::vec3> close_;     // blocks()'s parts near a shape, kept so a frame allocates nothing
  // Where a line from the eye starts and ends, along it. Read from here, not
  // written into toLine(), the compiler clamps to them with no branches
  // (which end is nearest changes from one line to the next, and a branch
  // on it would be mispredicted over and over).
  float lineEnds_[2] = {0.0f, 1.0f};
  bool gathered_ = false;
};

} // namespace gg
