/*
 * Turns a table of parts into shapes, each hung on the joint its index names; with joints {body,
 * head}, index 1 means the head.
 */
#include "race/scenery_parts.h"

#include <cassert>

#include "platform/object.h"

namespace gg {

void addParts(std::span<const SceneryPart> parts, std::span<Object* const> joints) {
  for (const SceneryPart& part : parts) {
    assert(part.joint >= 0 && part.joint < int(joints.size()) && "addParts(): a part names a joint the model lacks");
    joints[size_t(part.joint)]->add<Shape>(ShapeSettings{.primitive = part.primitive, .colour = part.colour, .offset = part.offset, .size = part.size, .smooth = true, .outline = part.outline});
  }
}

} // namespace gg
