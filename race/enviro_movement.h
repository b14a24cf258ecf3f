#pragma once
// The scenery that fills the planet lap by lap: at every lap crossing a fixed
// set of animals, people and props comes out, and none goes away again
// before the race ends.
#include <string_view>

#include "platform/component.h"

namespace gg {

class LapManagement;
class Object;

class EnviroMovement : public Behaviour<EnviroMovement> {
public:
  static constexpr std::string_view Kind = "EnviroMovement";

  LapManagement* lapManagement = nullptr; // whose lap count says what comes out

  // The scenery, each starting the race hidden. gate2 and guardBarrel carry a
  // sphere collider that starts switched off.
  Object* kitty = nullptr;
  Object* mole = nullptr;
  Object* ps1 = nullptr;
  Object* ps2 = nullptr;
  Object* ps3 = nullptr;
  Object* whiteNinja = nullptr;
  Object* box1 = nullptr;
  Object* box2 = nullptr;
  Object* duck = nullptr;
  Object* sheep = nullptr;
  Object* gate1 = nullptr;
  Object* gate2 = nullptr;
  Object* chicken1 = nullptr;
  Object* chicken2 = nullptr;
  Object* chicken6 = nullptr;
  Object* chicken7 = nullptr;
  Object* chicken10 = nullptr;
  Object* chick1 = nullptr;
  Object* chick2 = nullptr;
  Object* crateChick = nullptr;
  Object* guardBarrel = nullptr;
  Object* blackNinja = nullptr;
  Object* trooperz = nullptr;
  Object* trooper1 = nullptr;
  Object* boss1 = nullptr;
  Object* assassin = nullptr;
  Object* troopers = nullptr;
  Object* grandpaz = nullptr;
  Object* grandmaz = nullptr;
  Object* grandpa = nullptr;
  Object* medman = nullptr;
  Object* medfem = nullptr;
  Object* apple3 = nullptr;
  Object* apple6 = nullptr;
  Object* apple7 = nullptr;
  Object* apple10 = nullptr;
  Object* apple13 = nullptr;
  Object* apple17 = nullptr;
  Object* apple19 = nullptr;
  Object* apple23 = nullptr;
  Object* apple26 = nullptr;
  Object* apple28 = nullptr;
  Object* apple31 = nullptr;
  Object* apple35 = nullptr;
  Object* barrel = nullptr;
  Object* boxFire = nullptr;
  Object* cratechick = nullptr;
  Object* mann = nullptr;
  Object* womanfem = nullptr;
  Object* kid = nullptr;
  Object* bee1 = nullptr;
  Object* bee3 = nullptr;
  Object* bottler = nullptr;

  // Brings out what belongs to the lap count of lapManagement (0 to 10; any
  // other count brings out nothing). Called at every crossing, after the
  // count has gone up. Bringing out the same lap twice changes nothing.
  void LapAppearances();
};

} // namespace gg
