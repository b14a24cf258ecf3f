#pragma once
// The people of the race's scenery: ninjas, troopers and their boss, an
// assassin, grandparents, medics and the folk of the town, built on the
// characters' figure with looks of their own, idling in one of its two idles.
#include <string_view>

namespace gg {

class Object;
class Scene;

// Builds the person (or, for "troopers", the squad of three) of the family
// `name` belongs to under `parent`, as an object named `name`; each figure
// carries its animator and a RandomAnimationPicker. A name of no family is a
// mistake.
Object& addPerson(Scene& scene, Object& parent, std::string_view name);
bool isPerson(std::string_view name);

} // namespace gg
