#pragma once
// The animals of the race's scenery: cats, moles, ducks, sheep, chickens,
// chicks and bees, each a small model of a body and a head that idles in one
// of two ways (1 breathes and pecks, 2 hops and looks about).
#include <string_view>

namespace gg {

class Object;
class Scene;

// Builds the animal of the family `name` belongs to ("chicken10" is a
// chicken) under `parent`, as an object named `name` with its animator and a
// RandomAnimationPicker. A name of no family is a mistake.
Object& addAnimal(Scene& scene, Object& parent, std::string_view name);
// Whether `name` belongs to a family of animals.
bool isAnimal(std::string_view name);

} // namespace gg
