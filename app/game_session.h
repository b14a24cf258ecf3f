#pragma once
// One run of the game for play: the services on their backends and the
// engine on the game's scene table, at the main menu.
#include <memory>

#include "app/options.h"
#include "platform/adverts.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/haptics.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/store.h"
#include "shell/run_state.h"
#include "shell/sounds/sound_library.h"

namespace gg {

struct GameSession {
  Random random;
  std::unique_ptr<Adverts> adverts;
  std::unique_ptr<Store> store;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<Haptics> haptics;
  Log log;
  Input input;
  std::unique_ptr<Physics> physics;
  SoundLibrary sounds;
  RunState run; // what outlives a scene; every integer 0 at the start
  std::unique_ptr<Engine> engine;
};

// Sets up a run as the options say, with a new run state and the main menu
// started; nullptr, after a message, when the options cannot be served.
std::unique_ptr<GameSession> startSession(const Options& options, bool headless);

} // namespace gg
