#include "race/point_scorers.h"

#include <cassert>

#include "platform/collider.h"
#include "platform/constant_force.h"
#include "platform/object.h"
#include "platform/rigid_body.h"
#include "platform/store.h"
#include "race/character_choice.h"
#include "shell/run_state.h"
#include "shell/save_keys.h"

namespace gg {

namespace {

// The five bodies, in character-number order.
constexpr Object* PointScorers::*kBodies[] = {
    &PointScorers::jimChar, &PointScorers::bobChar, &PointScorers::kimChar,
    &PointScorers::donChar, &PointScorers::tomChar,
};

// The push that blows a scoring prop away, world space: up, and on ahead of
// the runner.
constexpr glm::vec3 kBoomForce{0.0f, 14.0f, -5.0f};

} // namespace

std::span<const Handler<PointScorers>> PointScorers::handlers() {
  static constexpr Handler<PointScorers> table[] = {
      {"SetCharacter", &PointScorers::SetCharacter},
      {"CheckZone", &PointScorers::CheckZone},
  };
  return table;
}

void PointScorers::SetCharacter() {
  CharacterImport = runState(*this).CharacterType;
  if (CharacterImport < 1 || CharacterImport > int(std::size(kBodies))) return;
  Collider* capsule = (this->*kBodies[CharacterImport - 1])->get<Collider>();
  assert(capsule && capsule->settings.shape == ColliderShape::Capsule &&
         "PointScorers: each character body must carry a capsule Collider");
  capsule->settings.isTrigger = true;
}

void PointScorers::onTriggerEnter(Object&) {
  enter = true;
  exit = false;
}

void PointScorers::onTriggerExit(Object&) {
  enter = false;
  exit = true;
}

bool PointScorers::scoreFart() {
  if (!enter) return false;
  CharacterChoice* farter = character->get<CharacterChoice>();
  assert(farter && "PointScorers::character must carry the CharacterChoice");
  if (!farter->isFarting) return false;
  RunState& run = runState(*this);
  run.TotalScore += kPoints;
  store().write(keys::SavedScore, run.TotalScore);
  startSequence(Boom());
  return true;
}

Task<> PointScorers::Boom() {
  // A prop that came with a body or a force keeps it; only what is missing
  // is added, with the physics' defaults.
  if (!thisObject->get<RigidBody>()) thisObject->add<RigidBody>();
  ConstantForce* push = thisObject->get<ConstantForce>();
  if (!push) push = &thisObject->add<ConstantForce>();
  push->setEnabled(true);
  boomEffect->setActive(true);
  cameraShaker->setActive(true);
  push->settings.force = kBoomForce;
  co_await wait(2.0);
  thisObject->get<RigidBody>()->settings.useGravity = true;
  co_await wait(2.0);
  boomEffect->setActive(false);
  finished = true;
  thisObject->setActive(false);
}

} // namespace gg
