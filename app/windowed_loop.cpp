#include "app/windowed_loop.h"

#include <chrono>
#include <cstdio>

#include "app/game_session.h"
#include "platform/sdl/window.h"

namespace gg {

int runWindowed(const Options& options) {
  auto window = Window::open(WindowSettings{});
  if (!window) {
    std::fprintf(stderr, "gasgiants: no display to open a window on; play headless with --headless, "
                         "or check a script with --script FILE\n");
    return 1;
  }
  auto session = startSession(options, false);
  if (!session) return 2;
  Engine& engine = *session->engine;
  engine.setInputSource(window.get());

  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  for (long frames = 0; options.frames < 0 || frames < options.frames; ++frames) {
    // The clock is read once per frame; the engine clamps a long stall.
    const auto now = clock::now();
    engine.frame(std::chrono::duration<double>(now - last).count());
    last = now;
    if (engine.quitRequested() || window->closeRequested()) break;
    window->draw(engine.scene(), *session->adverts);
  }
  return 0;
}

} // namespace gg
