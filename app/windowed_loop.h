#pragma once
#include "app/options.h"

namespace gg {
// Plays the game in a window until the player quits or closes it, or
// `options.frames` frames have been drawn. Returns 0; 1 without a display
// (after saying so, and how to play headless) or when progress could not be
// saved.
int runWindowed(const Options& options);
} // namespace gg
