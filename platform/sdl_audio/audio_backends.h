#pragma once
// The audio outputs the application can choose from.
#include <memory>

#include "platform/audio.h"

namespace gg {

// The sound device: 48 kHz stereo float, the smallest buffer it takes from
// 256 frames up, looked for beside the first frames (see sdl_audio.h), which
// never wait for it. Without a device the output renders silently and says
// so in one diagnostic line. A device unplugged while playing is handled the
// same way, and one plugged back in is used again.
std::unique_ptr<Audio> makeDeviceAudio();

} // namespace gg
