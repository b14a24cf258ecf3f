#pragma once
// Rolls the credits: the scene's prepared credit objects are switched on one
// after another, ending with the way back to the menu.
#include <string_view>

#include "platform/component.h"

namespace gg {

class Object;

class CreditManager : public Behaviour<CreditManager> {
public:
  static constexpr std::string_view Kind = "CreditManager";

  // Every field is wired in the scene and starts inactive.
  Object* credit1 = nullptr;     // first credit: its heading
  Object* credit1Text = nullptr; // first credit: its text
  Object* credit2 = nullptr;     // second credit: its heading
  Object* credit2Text = nullptr; // second credit: its text
  Object* goBack = nullptr;      // the way back to the menu
  Object* palm1 = nullptr;       // decoration
  Object* palm2 = nullptr;       // decoration

protected:
  void start() override;

private:
  // credit1 at 1 s, the palms at 2 and 3 s, credit1Text at 4 s, credit2 at
  // 7 s, credit2Text at 8 s and goBack at 9 s.
  Task<> CreditRoll();
};

} // namespace gg
