#pragma once
// The vibration of a phone, or the rumble of a game controller, on SDL2.
#include <memory>

#include "platform/haptics.h"

namespace gg {

// The device's first haptic device with rumble, looked for at the first
// buzz; a device with none buzzes nothing, silently, as most desktops have
// none.
std::unique_ptr<Haptics> openDeviceHaptics();

} // namespace gg
