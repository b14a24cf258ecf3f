#pragma once
#include "app/options.h"

namespace gg {
// Plays the game with nothing drawn, at real speed, until it quits or
// `options.frames` frames have run. Returns 0, or 1 when progress could not
// be saved.
int runHeadless(const Options& options);
} // namespace gg
