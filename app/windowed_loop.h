#pragma once
#include "app/options.h"

namespace gg {
// Plays the game in a window until the player quits or closes it, or
// `options.frames` frames have been drawn. Without a display it says so and
// returns 1.
int runWindowed(const Options& options);
} // namespace gg
