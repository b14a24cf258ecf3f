#pragma once
// ALSA, which SDL loads to look for a sound device, prints lines of its own
// on standard error when it finds none (a machine without a sound card, a
// container); the game says so in one line of its own instead.
namespace gg {

// Turns ALSA's own error lines off for the rest of the run, where the
// system has ALSA; does nothing elsewhere. Call it before SDL's sound starts.
void quietAlsa();

} // namespace gg
