#include "race/lap_management.h"

#include <cassert>
#include <string>

#include "platform/collider.h"
#include "platform/object.h"
#include "platform/ui/text.h"
#include "race/enviro_movement.h"
#include "select/character_selection.h"

namespace gg {

void LapManagement::start() {
  Collider* capsule = playerTag->get<Collider>();
  assert(capsule && capsule->settings.shape == ColliderShape::Capsule &&
         "LapManagement::playerTag must carry the runner's capsule Collider");
  capsule->settings.isTrigger = true;
  CharacterImport = CharacterSelection::CharacterType;
}

void LapManagement::onTriggerEnter(Object&) {
  // Whatever came in, it is a lap.
  ++lapsDone;
  Text* text = lapCounter->get<Text>();
  assert(text && "LapManagement::lapCounter must be a label (an object with a Text)");
  text->setText(std::to_string(lapsDone));
  assert(enviroMovement && "LapManagement::enviroMovement must name the race's EnviroMovement");
  enviroMovement->LapAppearances();
  enter = true;
  exit = false;
}

} // namespace gg
