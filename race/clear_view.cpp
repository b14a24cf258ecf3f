#include "race/clear_view.h"

#include <algorithm>
#include <cassert>

#include "platform/component_as.h"
#include "platform/object.h"
#include "platform/render/shape.h"
#include "platform/scene.h"
#include "race/sight_line.h"

namespace gg {

namespace {

// Room round a shape for the way its figure moves about where it was seen.
constexpr float kAnimationRoom = 0.4f;
// The shapes near the lines to the runner are drawn up anew every this many
// frames, with room for how far things go meanwhile: the planet's surface at
// some 4 units a second at its fastest, the turntable's camera a degree a
// frame some 3.6 units out, under 0.8 units together in six frames.
constexpr int kNearFrames = 6;
constexpr float kNearRoom = 1.0f;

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

// The distance from `point` to the segment from `a` to `b`.
float toSegment(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = b - a;
  const float dd = glm::dot(d, d);
  const float t = dd > 0.0f ? glm::clamp(glm::dot(point - a, d) / dd, 0.0f, 1.0f) : 0.0f;
  return glm::distance(point, a + t * d);
}

// A ball round the whole shape: half the diagonal of its bounds (a capsule
// is 2 tall) under the object's largest stretch.
float reachOf(const Shape& shape) {
  const glm::mat4 m = shapeToWorld(shape);
  const float stretch = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
  return stretch * (shape.settings.primitive == Primitive::Capsule ? 1.23f : 0.87f);
}

} // namespace

// The scene's shapes are all built with it; which are shown changes, so
// each is looked at every frame only if shown.
void ClearView::gather() {
  assert(runner && "ClearView::runner must name the runner the finish camera looks at");
  gathered_ = true;
  for (Component* component : scene().components()) {
    auto* shape = componentAs<Shape>(component);
    if (!shape) continue;
    const Object& holder = shape->object();
    if (under(holder, *runner)) {
      parts_.push_back(shape);
      continue;
    }
    if (std::any_of(ground.begin(), ground.end(), [&](const Object* g) { return under(holder, *g); })) continue;
    const Object& root = topmost(holder);
    const glm::vec3 middle = glm::vec3(glm::inverse(root.localToWorld()) * glm::vec4(shapeMiddle(*shape), 1.0f));
    candidates_.push_back({shape, &root, middle, reachOf(*shape) + kAnimationRoom});
  }
}

void ClearView::update() {
  if (!gathered_) gather();
  const glm::vec3 eye = object().position();
  // The runner's parts as shown now, and a ball round them all.
  std::vector<glm::vec3> parts;
  for (const Shape* part : parts_)
    if (part->live()) parts.push_back(shapeMiddle(*part));
  if (parts.empty()) return;
  glm::vec3 centre{0.0f};
  for (glm::vec3 part : parts) centre += part;
  centre /= float(parts.size());
  float spread = 0.0f;
  for (glm::vec3 part : parts) spread = std::max(spread, glm::distance(part, centre));

  // Nowhere near the lines to the runner: no closer look for a while.
  if (sinceNear_++ % kNearFrames == 0) {
    near_.clear();
    const Object* root = nullptr;
    glm::mat4 rootToWorld{1.0f};
    for (const Candidate& c : candidates_) {
      if (c.root != root) {
        root = c.root;
        rootToWorld = root->localToWorld();
      }
      const glm::vec3 middle = glm::vec3(rootToWorld * glm::vec4(c.middle, 1.0f));
      if (toSegment(middle, eye, centre) <= c.reach + spread + kNearRoom) near_.push_back(&c);
    }
  }
  std::vector<Shape*> blocking;
  std::vector<glm::vec3> close;
  for (const Candidate* c : near_) {
    Shape& shape = *c->shape;
    if (!shape.object().activeInScene()) continue;
    // The lines that pass its ball get the exact look.
    const glm::vec3 middle = shapeMiddle(shape);
    if (toSegment(middle, eye, centre) > c->reach + spread) continue;
    close.clear();
    for (glm::vec3 part : parts)
      if (toSegment(middle, eye, part) <= c->reach) close.push_back(part);
    if (!close.empty() && crossesAny(shape, eye, close)) blocking.push_back(&shape);
  }
  for (Shape* shape : hidden_)
    if (std::find(blocking.begin(), blocking.end(), shape) == blocking.end()) shape->setEnabled(true);
  for (Shape* shape : blocking) shape->setEnabled(false);
  hidden_ = std::move(blocking);
}

void ClearView::onDisable() {
  for (Shape* shape : hidden_) shape->setEnabled(true);
  hidden_.clear();
  sinceNear_ = 0;
}

} // namespace gg
