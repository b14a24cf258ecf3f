#pragma once
// The props of the race's scenery: crates, farm gates, barrels, a crate on
// fire, apple trees and gas vents that puff.
#include <string_view>

namespace gg {

class Object;
class Scene;

// Builds the prop of the family `name` belongs to ("apple23" is an apple
// tree) under `parent`, as an object named `name`. A name of no family is a
// mistake.
Object& addProp(Scene& scene, Object& parent, std::string_view name);
bool isProp(std::string_view name);

} // namespace gg
