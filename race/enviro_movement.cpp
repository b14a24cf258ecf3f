/*
 * Turns the lap count into scenery through a fixed table. LapAppearances reads lapsDone from
 * lapManagement, takes the row at that index, activates the row's objects and then, where the row
 * names one, enables a collider. It keeps no state of its own, so the count must go up before the
 * call.
 */
#include "race/enviro_movement.h"

#include <cassert>
#include <initializer_list>
#include <iterator>

#include "platform/collider.h"
#include "platform/object.h"
#include "race/lap_management.h"

namespace gg {

namespace {

using E = EnviroMovement;
using Field = Object* E::*;

// What one lap count brings out, in order, and whose sphere collider is
// switched on afterwards (gate2 and guardBarrel get theirs early: gate2 is
// never brought out, guardBarrel only on lap 7).
struct Row {
  std::initializer_list<Field> shown;
  Field collider = nullptr;
};

// A row's position is its lap count, so a row inserted midway shifts every later lap: count 1
// takes the second row, with ps2 and gate2's collider.
const Row kRows[] = {
    {{&E::chicken2, &E::mole, &E::trooperz, &E::apple6, &E::apple7}},
    {{&E::ps2, &E::trooper1, &E::chicken10, &E::apple17}, &E::gate2},
    {{&E::ps3, &E::apple3}, &E::guardBarrel},
    {{&E::kitty, &E::grandpa, &E::apple28, &E::boss1}},
    {{&E::box1, &E::chick1, &E::blackNinja, &E::apple19, &E::kid}},
    {{&E::chick2, &E::whiteNinja, &E::assassin, &E::apple26, &E::medman}},
    {{&E::box2, &E::troopers, &E::apple13}},
    {{&E::sheep, &E::guardBarrel, &E::grandpaz, &E::apple35, &E::mann, &E::boxFire}},
    {{&E::duck, &E::medfem, &E::grandmaz, &E::apple10, &E::womanfem, &E::barrel}},
    {{&E::apple23}},
    {{&E::ps1, &E::apple31, &E::bottler}},
};

} // namespace

void EnviroMovement::LapAppearances() {
  assert(lapManagement && "EnviroMovement::lapManagement must name the lap line's LapManagement");
  const int lap = lapManagement->lapsDone;
  // Eleven rows cover counts 0 to 10, so count 11 leaves here before the table is indexed.
  if (lap < 0 || lap >= int(std::size(kRows))) return;
  const Row& row = kRows[lap];
  for (Field field : row.shown) {
    assert(this->*field && "EnviroMovement: every scenery field must name a scene object");
    (this->*field)->setActive(true);
  }
  if (!row.collider) return;
  Collider* sphere = (this->*row.collider)->get<Collider>();
  assert(sphere && sphere->settings.shape == ColliderShape::Sphere &&
         "EnviroMovement: gate2 and guardBarrel must carry a sphere Collider");
  sphere->setEnabled(true);
}

} // namespace gg
