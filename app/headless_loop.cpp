/*
 * Plays a session in real time without a window, sleeping between frames and telling the engine
 * how much time really passed.
 */
#include "app/headless_loop.h"

#include <chrono>
#include <thread>

#include "app/game_session.h"

namespace gg {

int runHeadless(const Options& options) {
  auto session = startSession(options, true);
  if (!session) return 2;
  Engine& engine = *session->engine;

  using clock = std::chrono::steady_clock;
  constexpr auto kFrame = std::chrono::microseconds(16667);
  auto last = clock::now();
  for (long frames = 0; !engine.quitRequested() && (options.frames < 0 || frames < options.frames); ++frames) {
    // Counted from the last wake, so lateness is not made up: after a 20 ms frame this returns at
    // once.
    std::this_thread::sleep_until(last + kFrame);
    const auto now = clock::now();
    engine.frame(std::chrono::duration<double>(now - last).count());
    session->sounds.makeBetweenFrames();
    last = now;
  }
  // What the medium refused during the run gets its last try here.
  return session->store->flush() ? 0 : 1;
}

} // namespace gg
