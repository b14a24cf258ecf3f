#pragma once
// What stands in the way of a look: lines of sight from an eye to every part
// of a figure, cast against every shape drawn in the scene.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/object.h"
#include "platform/render/shape.h"
#include "platform/scene.h"
#include "race/sight_line.h"

namespace gg::test {

// `object` is `root` or hangs under it.
inline bool within(const Object& object, const Object& root) {
  for (const Object* at = &object; at; at = at->parent())
    if (at == &root) return true;
  return false;
}

// The drawn shapes that are in the scene now.
inline std::vector<const Shape*> drawnShapes(const Scene& scene) {
  std::vector<const Shape*> shapes;
  for (const auto& each : scene.objects()) {
    for (const auto& component : each->components())
      if (const auto* shape = dynamic_cast<const Shape*>(component.get()); shape && shape->live())
        shapes.push_back(shape);
  }
  return shapes;
}

// The objects, not under `target`, whose shapes stand between `eye` and the
// middles of the shapes under `target`. Those under `except` are no parts
// of the target to be seen but may stand in the way (its own cloud); those
// under `ground` (what the target stands on) never count.
inline std::set<std::string> blockers(const Scene& scene, glm::vec3 eye, const Object& target,
                                      const std::vector<const Object*>& except,
                                      const std::vector<const Object*>& ground) {
  const auto under = [](const Object& o, const std::vector<const Object*>& roots) {
    return std::any_of(roots.begin(), roots.end(), [&](const Object* root) { return within(o, *root); });
  };
  const std::vector<const Shape*> shapes = drawnShapes(scene);
  std::set<std::string> found;
  for (const Shape* part : shapes) {
    if (!within(part->object(), target) || under(part->object(), except)) continue;
    const glm::vec3 middle = shapeMiddle(*part);
    for (const Shape* other : shapes) {
      const Object& o = other->object();
      if ((within(o, target) && !under(o, except)) || under(o, ground)) continue;
      if (crosses(*other, eye, middle)) found.insert(o.path());
    }
  }
  return found;
}

} // namespace gg::test
