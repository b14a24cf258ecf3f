#include "app/windowed_loop.h"

#include <chrono>

#include "app/game_session.h"
#include "platform/adverts.h"
#include "platform/sdl/window.h"
#include "shell/sounds/sound_library.h"

namespace gg {

void playFrame(Window& window, Engine& engine, Adverts& adverts, const Audio& audio, double realSeconds) {
  if (window.turned()) {
    window.pollTurned();
  } else {
    // An advert covering the game takes the window's taps for its card.
    if (adverts.covering()) window.pollCovered(adverts);
    engine.frame(realSeconds);
  }
  window.setMuted(!audio.audible());
  window.draw(engine.scene(), adverts);
}

int runWindowed(const Options& options) {
  // The menu music renders on the sound workers while the window opens.
  renderSoundsInBackground();
  auto window = Window::open(WindowSettings{});
  if (!window) return 1; // it has said why, and how to play headless
  auto session = startSession(options, false);
  if (!session) return 2;
  Engine& engine = *session->engine;
  engine.setInputSource(window.get());
  engine.setBeforeSceneLoad([&] {
    window->draw(engine.scene(), *session->adverts);
    window->forgetPresses();
  });

  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  for (long frames = 0; options.frames < 0 || frames < options.frames; ++frames) {
    // The clock is read once per frame; the engine clamps a long stall.
    const auto now = clock::now();
    playFrame(*window, engine, *session->adverts, *session->audio, std::chrono::duration<double>(now - last).count());
    last = now;
    if (engine.quitRequested() || window->closeRequested()) break;
  }
  // What the medium refused during the run gets its last try here.
  return session->store->flush() ? 0 : 1;
}

} // namespace gg
