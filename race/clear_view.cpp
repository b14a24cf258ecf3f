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

bool under(const Object& object, const Object& root) {
  for (const Object* at = &object; at; at = at->parent())
    if (at == &root) return true;
  return false;
}

// The distance from `point` to the segment from `a` to `b`.
float toSegment(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = b - a;
  const float dd = glm::dot(d, d);
  const float t = dd > 0.0f ? glm::clamp(glm::dot(point - a, d) / dd, 0.0f, 1.0f) : 0.0f;
  return glm::distance(point, a + t * d);
}

// A ball round the whole shape, for a quick miss: half the diagonal of its
// bounds (a capsule is 2 tall) under the object's largest stretch.
float reachOf(const Shape& shape) {
  const glm::mat4 m = shapeToWorld(shape);
  const float stretch = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
  return stretch * (shape.settings.primitive == Primitive::Capsule ? 1.23f : 0.87f);
}

} // namespace

void ClearView::update() {
  assert(runner && "ClearView::runner must name the runner the finish camera looks at");
  const glm::vec3 eye = object().position();
  std::vector<glm::vec3> parts;
  std::vector<Shape*> others = hidden_;
  for (Component* component : scene().components()) {
    auto* shape = componentAs<Shape>(component);
    if (!shape || !shape->live()) continue;
    const Object& holder = shape->object();
    if (under(holder, *runner)) parts.push_back(shapeMiddle(*shape));
    else if (std::none_of(ground.begin(), ground.end(), [&](const Object* g) { return under(holder, *g); }))
      others.push_back(shape);
  }
  std::vector<Shape*> blocking;
  for (Shape* shape : others) {
    const glm::vec3 middle = shapeMiddle(*shape);
    const float reach = reachOf(*shape);
    const bool inTheWay = std::any_of(parts.begin(), parts.end(), [&](glm::vec3 part) {
      return toSegment(middle, eye, part) <= reach && crosses(*shape, eye, part);
    });
    if (inTheWay) blocking.push_back(shape);
  }
  for (Shape* shape : hidden_)
    if (std::find(blocking.begin(), blocking.end(), shape) == blocking.end()) shape->setEnabled(true);
  for (Shape* shape : blocking) shape->setEnabled(false);
  hidden_ = std::move(blocking);
}

void ClearView::onDisable() {
  for (Shape* shape : hidden_) shape->setEnabled(true);
  hidden_.clear();
}

} // namespace gg
