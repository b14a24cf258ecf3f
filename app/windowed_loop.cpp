#include "app/windowed_loop.h"

#include <chrono>
#include <memory>

#include "app/backends.h"
#include "app/frame_loop.h"
#include "app/game_session.h"
#include "platform/adverts.h"
#include "platform/save_notice.h"
#include "platform/sdl/window.h"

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
  std::shared_ptr<Window> window = Window::open(WindowSettings{.programs = programsFolder(options.dataDir)});
  if (!window) return 1; // it has said why, and how to play headless
  std::shared_ptr<GameSession> session = startSession(options, false);
  if (!session) return 2;
  Engine& engine = *session->engine;
  engine.setInputSource(window.get());
  // The engine belongs to the session, which outlives it here.
  engine.setBeforeSceneLoad([&engine, &adverts = *session->adverts, &shown = *window] {
    shown.draw(engine.scene(), adverts);
    shown.forgetPresses();
  });

  using clock = std::chrono::steady_clock;
  auto frame = [window, session, last = clock::now(), frames = 0L, limit = options.frames,
                notice = SaveNotice()]() mutable {
    if (limit >= 0 && frames >= limit) return false;
    ++frames;
    // The clock is read once per frame; the engine clamps a long stall.
    const auto now = clock::now();
    const double seconds = std::chrono::duration<double>(now - last).count();
    Engine& played = *session->engine;
    window->setNotice(notice.update(session->store->trouble(), seconds));
    playFrame(*window, played, *session->adverts, *session->audio, seconds);
    // The sounds are asked for from the start; they are made after the
    // first frame, on the sound workers (or, without them, a clip between
    // each two frames), so the start-up keeps the cores to itself.
    session->sounds.makeBetweenFrames();
    last = now;
    return !played.quitRequested() && !window->closeRequested();
  };
  // What the medium refused during the run gets its last try here.
  return runFrameLoop(frame, [session] { return session->store->flush() ? 0 : 1; });
}

} // namespace gg
