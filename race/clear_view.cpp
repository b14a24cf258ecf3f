#include "race/clear_view.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
#include <map>

#include "platform/clock.h"
#include "platform/component_as.h"
#include "platform/object.h"
#include "platform/render/particle_burst.h"
#include "platform/render/shape.h"
#include "platform/scene.h"
#include "race/sight_line.h"

namespace gg {

namespace {

// Room round a shape for the way its figure moves about where it was seen.
constexpr float kAnimationRoom = 0.4f;
// How much nearer a shape and a line from the eye to a part of the runner
// can come in a frame: the turntable's camera goes a degree a frame some 3.6
// units out, and in a second of game time the planet's surface goes some 4
// units at its fastest and the feet of the runner, running on, some 7.5.
constexpr float kFrameStep = 0.07f;
constexpr float kSurfaceSpeed = 4.0f;
constexpr float kSpeed = kSurfaceSpeed + 8.0f;
// The shapes that may come near the lines are drawn up anew once things may
// have come this much nearer.
constexpr float kNearRoom = 1.0f;
// Shapes hanging under one object are looked at first as one ball while
// that ball is no wider than this round: a prop, a person, an animal.
constexpr float kGroupReach = 2.5f;

// The placings of `object` and those over it below `root`: the same count
// means none of them has moved.
uint32_t placingsBelow(const Object& object, const Object& root) {
  uint32_t count = 0;
  for (const Object* at = &object; at && at != &root; at = at->parent()) count += at->placings();
  return count;
}

bool under(const Object& object, const Object& root) {
  for (const Object* at = &object; at; at = at->parent())
    if (at == &root) return true;
  return false;
}

const Object& topmost(const Object& object) {
  const Object* at = &object;
  while (at->parent()) at = at->parent();
  return *at;
}

// A ball round every particle a burst can throw from where its object stands:
// as far as one flies and falls in its life, with the object carried on
// meanwhile as fast as the planet's surface goes.
float reachOf(const ParticleBurst& burst) {
  const ParticleBurstSettings& s = burst.settings;
  return (s.speed + kSurfaceSpeed) * s.lifetime + 0.5f * std::abs(s.gravity) * s.lifetime * s.lifetime + s.size;
}

// A ball round the whole shape: half the diagonal of its bounds (a capsule
// is 2 tall) under the object's largest stretch.
float reachOf(const Shape& shape) {
  const glm::mat4 m = shapeToWorld(shape);
  const float stretch = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
  return stretch * (shape.settings.primitive == Primitive::Capsule ? 1.23f : 0.87f);
}

// A topmost object's frame: where it stands, turns and stretches, and no
// parent above it.
struct Frame {
  glm::vec3 at;
  glm::quat turn;
  glm::vec3 stretch;

  explicit Frame(const Object& root) : at(root.localPosition()), turn(root.localRotation()), stretch(root.localScale()) {
    assert(!root.parent() && "a finish view's shapes were gathered under an object that has since been given a parent");
  }
  glm::vec3 fromWorld(glm::vec3 world) const { return (glm::conjugate(turn) * (world - at)) / stretch; }
  glm::vec3 toWorld(glm::vec3 local) const { return at + turn * (local * stretch); }
};

// Where the lines from the eye to the runner's parts may run, in a root's
// frame: within the cone from the eye round a ball that holds every part's
// middle, up to that ball, taken once with the terms its distance test
// needs. A length in the frame is at most the world's over the frame's
// smallest stretch, so the ball and the distances are taken that much larger
// there: a shape it passes may be near the lines, one it fails is not.
class Sight {
public:
  // The parts' middles are within `spread` (in the world) of `centre`.
  Sight(const Frame& frame, glm::vec3 eye, glm::vec3 centre, float spread)
      : eye_(frame.fromWorld(eye)), centre_(frame.fromWorld(centre)),
        inFrame_(1.0f / std::min({std::abs(frame.stretch.x), std::abs(frame.stretch.y), std::abs(frame.stretch.z)})),
        spread_(spread * inFrame_) {
    const glm::vec3 along = centre_ - eye_;
    length_ = glm::length(along);
    inBall_ = length_ <= spread_;
    if (inBall_) return;
    axis_ = along / length_;
    sine_ = spread_ / length_;
    cosine_ = std::sqrt(1.0f - sine_ * sine_);
    toBall_ = length_ * cosine_;
  }

  // Whether a ball round `point` (in the frame) of `reach` (in the world)
  // may meet a line.
  bool near(glm::vec3 point, float reach) const { return beyond(point) <= reach * inFrame_; }
  // How far `point` stands outside where the lines may run, in the world at
  // the least.
  float beyondInWorld(glm::vec3 point) const { return beyond(point) / inFrame_; }

private:
  // How far `point` stands outside the cone and its ball, in the frame.
  float beyond(glm::vec3 point) const {
    const float toCentre = glm::distance(point, centre_);
    if (inBall_) return toCentre - spread_;
    // Along the axis and out from it; then along the cone's side and out.
    const glm::vec3 p = point - eye_;
    const float x = glm::dot(p, axis_);
    const float y = std::sqrt(std::max(glm::dot(p, p) - x * x, 0.0f));
    const float side = x * cosine_ + y * sine_;
    if (side < 0.0f) return glm::length(p);
    if (side > toBall_) return toCentre - spread_;
    return y * cosine_ - x * sine_;
  }

  glm::vec3 eye_, centre_;
  float inFrame_; // a world length's most in the frame, per unit
  float spread_;
  float length_ = 0.0f;
  bool inBall_ = false;
  glm::vec3 axis_{0.0f};
  float sine_ = 0.0f, cosine_ = 1.0f; // of the cone's half angle
  float toBall_ = 0.0f;               // along its side to where it meets the ball
};

// The box round balls, and the ball round it.
struct Bounds {
  glm::vec3 low{1e30f}, high{-1e30f};
  void add(glm::vec3 middle, float reach) {
    low = glm::min(low, middle - reach);
    high = glm::max(high, middle + reach);
  }
  glm::vec3 middle() const { return (low + high) / 2.0f; }
  float reach() const { return glm::length(high - low) / 2.0f; }
};

} // namespace

// The scene's shapes are all built with it; which are shown changes, so
// each near the lines is looked at only while shown.
void ClearView::gather() {
  assert(runner && "ClearView::runner must name the runner the finish camera looks at");
  gathered_ = true;
  gatherFigure();
  struct Found {
    Candidate candidate;
    const Object* holder;
    const Object* root;
  };
  std::vector<Found> found;
  std::map<const Object*, uint32_t> rootIndex;
  for (Component* component : scene().components()) {
    auto* shape = componentAs<Shape>(component);
    auto* burst = componentAs<ParticleBurst>(component);
    // A burst that plays as it comes on would play again when let back; such
    // bursts (confetti, a blown prop's boom) are over before the view is.
    if (!shape && (!burst || burst->settings.playOnActivate)) continue;
    const Object& holder = component->object();
    if (under(holder, *runner)) continue;
    if (std::any_of(ground.begin(), ground.end(), [&](const Object* g) { return under(holder, *g); })) continue;
    const Object& root = topmost(holder);
    const auto [at, added] = rootIndex.try_emplace(&root, uint32_t(roots_.size()));
    if (added) roots_.push_back({&root, 0, 0});
    const glm::vec3 middle = Frame(root).fromWorld(shape ? shapeMiddle(*shape) : holder.position());
    const float reach = shape ? reachOf(*shape) : reachOf(*burst);
    const float room = shape ? kAnimationRoom : 0.0f;
    found.push_back({{component, burst, at->second, middle, reach, room, placingsBelow(holder, root)}, &holder, &root});
  }
  // Each object's bounds round the shapes under it, up to its root; a shape
  // joins the group of the highest object over it whose bounds stay small,
  // or stands alone.
  std::map<const Object*, Bounds> bounds;
  for (const Found& f : found)
    for (const Object* at = f.holder; at != f.root; at = at->parent())
      bounds[at].add(f.candidate.middle, f.candidate.reach + f.candidate.room);
  std::vector<std::pair<const void*, const Found*>> keyed;
  for (const Found& f : found) {
    const void* key = f.candidate.drawn;
    for (const Object* at = f.holder; at != f.root; at = at->parent())
      if (bounds[at].reach() <= kGroupReach) key = at;
    keyed.push_back({key, &f});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return std::pair(a.second->candidate.root, a.first) < std::pair(b.second->candidate.root, b.first);
  });
  for (size_t i = 0; i < keyed.size();) {
    size_t end = i;
    Bounds group;
    while (end < keyed.size() && keyed[end].first == keyed[i].first) {
      const Candidate& c = keyed[end++].second->candidate;
      group.add(c.middle, c.reach + c.room);
    }
    Root& root = roots_[keyed[i].second->candidate.root];
    if (root.begin == root.end) root.begin = uint32_t(groups_.size());
    root.end = uint32_t(groups_.size() + 1);
    groups_.push_back({group.middle(), group.reach(), uint32_t(candidates_.size()), uint32_t(candidates_.size() + end - i)});
    for (; i < end; ++i) candidates_.push_back(keyed[i].second->candidate);
  }
}

void ClearView::gatherFigure() {
  const auto add = [this](auto& self, const Object& object, int parent) -> void {
    const uint32_t joint = uint32_t(joints_.size());
    joints_.push_back({&object, parent, 0});
    for (const auto& component : object.components())
      if (const auto* shape = componentAs<Shape>(component.get())) parts_.push_back({shape, joint});
    for (const Object* child : object.children()) self(self, *child, int(joint));
    joints_[joint].end = uint32_t(joints_.size());
  };
  add(add, *runner, -1);
  placed_.resize(joints_.size());
}

// Each joint's map from its parent's, so the figure costs one product a
// shown joint.
void ClearView::placeFigure(glm::vec3 eye) {
  for (uint32_t j = 0; j < joints_.size();) {
    const Joint& joint = joints_[j];
    if (!joint.object->activeInScene()) {
      j = joint.end;
      continue;
    }
    placed_[j] = joint.parent < 0 ? joint.object->localToWorld() : placed_[size_t(joint.parent)] * joint.object->localToParent();
    ++j;
  }
  partsNow_.clear();
  lines_.clear();
  for (const Part& part : parts_) {
    if (!part.shape->live()) continue;
    const glm::vec3 middle = glm::vec3(placed_[part.joint] * glm::vec4(part.shape->settings.offset, 1.0f));
    partsNow_.push_back(middle);
    const glm::vec3 along = middle - eye;
    lines_.push_back({along, 1.0f / std::max(glm::dot(along, along), 1e-12f)});
  }
  // The last line again fills the last block: the nearest is the same.
  lineBlocks_.resize((lines_.size() + kLanes - 1) / kLanes);
  for (size_t i = 0; i < lineBlocks_.size() * kLanes; ++i) {
    const SightLine& line = lines_[std::min(i, lines_.size() - 1)];
    LineBlock& block = lineBlocks_[i / kLanes];
    block.x[i % kLanes] = line.along.x;
    block.y[i % kLanes] = line.along.y;
    block.z[i % kLanes] = line.along.z;
    block.overLength2[i % kLanes] = line.overLength2;
  }
  eye_ = eye;
}

float ClearView::toLine(glm::vec3 point, const SightLine& line) const {
  const glm::vec3 p = point - eye_;
  const glm::vec3 off = p - glm::clamp(glm::dot(p, line.along) * line.overLength2, lineEnds_[0], lineEnds_[1]) * line.along;
  return glm::dot(off, off);
}

// toLine's sums, a block of lines side by side, which the compiler takes
// together.
float ClearView::toNearestLine(glm::vec3 point) const {
  const glm::vec3 p = point - eye_;
  float nearest[kLanes];
  std::fill(std::begin(nearest), std::end(nearest), 1e30f);
  for (const LineBlock& block : lineBlocks_)
    for (size_t k = 0; k < kLanes; ++k) {
      const float t = std::min(std::max((p.x * block.x[k] + p.y * block.y[k] + p.z * block.z[k]) * block.overLength2[k], lineEnds_[0]),
                               lineEnds_[1]);
      const float x = p.x - t * block.x[k], y = p.y - t * block.y[k], z = p.z - t * block.z[k];
      nearest[k] = std::min(nearest[k], x * x + y * y + z * z);
    }
  return *std::min_element(std::begin(nearest), std::end(nearest));
}

bool ClearView::still(const Candidate& c) const {
  return placingsBelow(c.drawn->object(), *roots_[c.root].object) == c.placings;
}

float ClearView::clearance(const Candidate& c, glm::vec3 middle) const {
  return std::sqrt(toNearestLine(middle)) - c.reach - (still(c) ? 0.0f : c.room);
}

void ClearView::drawUpNear(glm::vec3 eye) {
  near_.clear();
  drawnUp_ = true;
  drawnUpAt_ = closed_;
  if (partsNow_.empty()) return;
  glm::vec3 centre{0.0f};
  for (glm::vec3 part : partsNow_) centre += part;
  centre /= float(partsNow_.size());
  float spread = 0.0f;
  for (glm::vec3 part : partsNow_) spread = std::max(spread, glm::distance(part, centre));
  for (const Root& root : roots_) {
    const Frame frame(*root.object);
    const Sight sight(frame, eye, centre, spread);
    for (uint32_t g = root.begin; g < root.end; ++g) {
      Group& group = groups_[g];
      if (group.due > closed_) continue;
      // A group well off the lines is not looked at again until things can
      // have come near enough for it to be drawn up.
      const float beyond = sight.beyondInWorld(group.middle) - group.reach - kNearRoom;
      if (beyond > 0.0f) {
        group.due = closed_ + beyond;
        continue;
      }
      for (uint32_t i = group.begin; i < group.end; ++i) {
        Candidate& c = candidates_[i];
        if (!sight.near(c.middle, c.reach + c.room + kNearRoom)) continue;
        // One not shown now is looked at as soon as it is.
        float clear = 0.0f;
        if (c.drawn->object().activeInScene()) {
          clear = clearance(c, frame.toWorld(c.middle));
          if (clear > kNearRoom) continue;
        }
        c.due = closed_ + std::max(clear, 0.0f);
        near_.push_back(i);
      }
    }
  }
}

void ClearView::update() {
  if (!gathered_) gather();
  const glm::vec3 eye = object().position();
  // The figure is placed only in a frame that looks at something near.
  bool placed = false;
  if (!drawnUp_ || closed_ >= drawnUpAt_ + kNearRoom) {
    placeFigure(eye);
    placed = true;
    drawUpNear(eye);
  }
  std::vector<Component*> blocking;
  std::vector<Frame> frames; // the roots' as they stand now, once one is wanted
  for (uint32_t i : near_) {
    Candidate& c = candidates_[i];
    if (c.due > closed_ || !c.drawn->object().activeInScene()) continue;
    if (!placed) placeFigure(eye);
    placed = true;
    if (frames.empty())
      for (const Root& root : roots_) frames.emplace_back(*root.object);
    const float clear = clearance(c, frames[c.root].toWorld(c.middle));
    c.due = closed_ + std::max(clear, 0.0f);
    if (clear <= 0.0f && blocks(c, eye)) blocking.push_back(c.drawn);
  }
  for (Component* drawn : hidden_)
    if (std::find(blocking.begin(), blocking.end(), drawn) == blocking.end()) drawn->setEnabled(true);
  for (Component* drawn : blocking) drawn->setEnabled(false);
  hidden_ = std::move(blocking);
  closed_ += kFrameStep + kSpeed * float(time().deltaTime());
}

// The lines that pass a shape's ball get the exact look; a burst's, each
// particle's.
bool ClearView::blocks(const Candidate& c, glm::vec3 eye) {
  if (c.burst) {
    const std::vector<Particle> particles = c.burst->particles();
    if (particles.empty()) return false;
    // The ball round the particles as they fly now, a little wider than need
    // be: a line that passes it passes none of them, and most pass it.
    Bounds flying;
    for (const Particle& particle : particles) flying.add(particle.position, 0.0f);
    const glm::vec3 middle = flying.middle();
    float reach = 0.0f;
    for (const Particle& particle : particles)
      reach = std::max(reach, glm::distance(particle.position, middle) + particle.size / 2.0f);
    reach = reach * 1.001f + 1e-3f;
    if (toNearestLine(middle) > reach * reach) return false;
    return std::any_of(particles.begin(), particles.end(), [&](const Particle& particle) {
      return toNearestLine(particle.position) <= particle.size * particle.size / 4.0f;
    });
  }
  // The ball round the shape as it stands now holds it whole.
  const Shape& shape = *static_cast<const Shape*>(c.drawn);
  const glm::mat4 toWorld = shapeToWorld(shape);
  const glm::vec3 middle(toWorld[3]);
  std::vector<glm::vec3>& close = close_;
  close.clear();
  for (size_t p = 0; p < lines_.size(); ++p)
    if (toLine(middle, lines_[p]) <= c.reach * c.reach) close.push_back(partsNow_[p]);
  return !close.empty() && crossesAny(shape, glm::inverse(toWorld), eye, close);
}

void ClearView::onDisable() {
  for (Component* drawn : hidden_) drawn->setEnabled(true);
  hidden_.clear();
  // Things move on while the camera is off: every group is looked at again.
  for (Group& group : groups_) group.due = 0.0f;
  drawnUp_ = false;
}

} // namespace gg
