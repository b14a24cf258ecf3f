#pragma once
// The lap line: every collider that comes into its trigger volume adds a lap,
// and the lap display shows the count.
#include <cstdint>
#include <string_view>

#include "platform/component.h"

namespace gg {

class EnviroMovement;
class Object;

class LapManagement : public Behaviour<LapManagement> {
public:
  static constexpr std::string_view Kind = "LapManagement";

  Object* playerTag = nullptr;  // the runner; its capsule collider passes through the line as a trigger
  int32_t lapsDone = 0;         // the lap count
  Object* lapCounter = nullptr; // a label showing the lap count
  int32_t CharacterImport = 0;
  bool enter = false; // set by every crossing; nothing clears it
  bool exit = false;  // cleared by every crossing
  EnviroMovement* enviroMovement = nullptr; // brings out each lap's scenery

protected:
  void start() override;
  void onTriggerEnter(Object& other) override;
};

} // namespace gg
