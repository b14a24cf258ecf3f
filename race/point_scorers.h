#pragma once
// A scoring zone on the planet: a prop with a trigger volume. A fart fired
// while the zone has been entered and not left scores 10 and blows the prop
// into the air with a constant force; two seconds later gravity joins in,
// and two more seconds on the prop is gone and the zone is finished.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/component.h"

namespace gg {

class Object;

class PointScorers : public Behaviour<PointScorers> {
public:
  static constexpr std::string_view Kind = "PointScorers";
  static std::span<const Handler<PointScorers>> handlers();

  static constexpr int32_t kPoints = 10; // what a zone adds to the race score each time it scores

  Object* thisObject = nullptr; // the prop that flies; given a rigid body and a constant force if it lacks them
  Object* character = nullptr;  // carries the CharacterChoice whose isFarting is read
  Object* jimChar = nullptr;    // the five bodies with their capsule colliders
  Object* bobChar = nullptr;
  Object* kimChar = nullptr;
  Object* donChar = nullptr;
  Object* tomChar = nullptr;
  int32_t CharacterImport = 0;
  bool enter = false; // a collider came into the trigger volume (and has not left since)
  bool exit = false;  // a collider left it
  Object* boomEffect = nullptr;   // the explosion shown while the prop flies
  Object* cameraShaker = nullptr; // shaken when the zone scores
  bool finished = false;          // the prop's flight is over

  // Copies the picked character and makes its body's capsule a trigger
  // volume, so that it passes through the zones rather than bumping them.
  void SetCharacter();
  // Scores this fart if the zone is entered and the character is farting.
  void CheckZone() { scoreFart(); }
  // CheckZone, telling whether this fart scored here.
  bool scoreFart();

protected:
  void start() override { SetCharacter(); }
  void onTriggerEnter(Object& other) override;
  void onTriggerExit(Object& other) override;

private:
  Task<> Boom();
};

} // namespace gg
