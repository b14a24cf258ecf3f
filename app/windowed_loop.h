#pragma once
#include "app/options.h"

namespace gg {

class Adverts;
class Audio;
class Engine;
class Window;

// Plays the game in a window until the player quits or closes it, or
// `options.frames` frames have been drawn (one where GASGIANTS_TELL_PHASES
// asks for the start's phases, see start_phases.h). Then it ends the process
// itself, once the save is written, with 0, or 1 when progress could not be
// saved. Returns only when it cannot start: 1 without a display (after
// saying so, and how to play headless), 2 for options it cannot serve.
int runWindowed(const Options& options);

// One frame of play after `realSeconds`: the window's events, the game's
// frame, the picture. While the window stands upright the game waits under
// the turn-your-phone screen: no game time passes and only quitting is
// heard. While an advert covers the game only its card hears the player.
void playFrame(Window& window, Engine& engine, Adverts& adverts, const Audio& audio, double realSeconds);

} // namespace gg
