/*
 * Keeps a button's released colour in step with its sound object's active state.
 */
#include "soundboard/spent_look.h"

#include "platform/object.h"
#include "platform/render/button_look.h"

namespace gg {

// With no sound object set, the button counts as fresh.
bool SpentLook::spent() const { return settings_.sound && settings_.sound->activeSelf(); }

void SpentLook::refresh() {
  ButtonLook* look = object().get<ButtonLook>();
  assert(look && "SpentLook: put a ButtonLook on the button's object first");
  look->settings.released = spent() ? settings_.spent : settings_.fresh;
}

} // namespace gg
