#include "app/windowed_loop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/backends.h"
#include "app/frame_loop.h"
#include "app/game_session.h"
#include "app/start_phases.h"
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
  using clock = StartClock;
  const auto begun = clock::now();
  // Told to whoever measures the start, who wants the first frame only.
  const std::optional<int> tell = phasesDescriptor();
  std::shared_ptr<Window> window = Window::open(WindowSettings{.programs = programsFolder(options.dataDir)});
  if (!window) return 1; // it has said why, and how to play headless
  std::shared_ptr<GameSession> session = startSession(options, false);
  const auto sessionStarted = clock::now();
  Engine& engine = *session->engine;
  engine.setInputSource(window.get());
  // In a browser a press is taken as it comes, between frames, so a control
  // that sounds on touch-down sounds with the touch; while an advert or the
  // turn-your-phone screen covers the game, the frame takes it as ever.
  window->takePressesAtOnce([&shown = *window, &engine, &adverts = *session->adverts] {
    if (!shown.turned() && !adverts.covering()) shown.poll(engine.scene());
  });
  // The engine belongs to the session, which outlives it here.
  engine.setBeforeSceneLoad([&engine, &adverts = *session->adverts, &shown = *window] {
    shown.draw(engine.scene(), adverts);
    shown.forgetPresses();
  });

  const long limit = tell ? 1 : options.frames;
  auto frame = [window, session, tell, begun, sessionStarted, last = clock::now(), frames = 0L, limit,
                notice = SaveNotice()]() mutable {
    if (limit >= 0 && frames >= limit) return false;
    ++frames;
    // The clock is read once per frame; the engine clamps a long stall.
    const auto now = clock::now();
    const double seconds = std::chrono::duration<double>(now - last).count();
    Engine& played = *session->engine;
    window->setNotice(notice.update(session->store->trouble(), seconds));
    playFrame(*window, played, *session->adverts, *session->audio, seconds);
    if (tell && frames == 1) {
      window->finish();
      const Window::Opening& opened = window->opening();
      tellPhases(*tell, {{"main", begun},
                         {"window", opened.window},
                         {"context", opened.context},
                         {"renderer", opened.renderer},
                         {"session", sessionStarted},
                         {"frame", clock::now()}});
    }
    // The sounds are asked for from the start; they are made after the
    // first frame, on the sound workers (or, without them, a clip between
    // each two frames), so the start-up keeps the cores to itself.
    session->sounds.makeBetweenFrames();
    last = now;
    return !played.quitRequested() && !window->closeRequested();
  };
  // What the medium refused during the run gets its last try here.
  const int status = runFrameLoop(frame, [session, tell] {
    const int flushed = session->store->flush() ? 0 : 1;
    if (tell) tellPhases(*tell, {{"flushed", clock::now()}});
    return flushed;
  });
  // Here only where the game owns its thread (a page lives on after its
  // last frame). The save is written; the rest (the sound device with SDL's
  // threads for it, the sound workers, the GL context, the window) the
  // system takes back at once as the process ends, where taking each down
  // in turn would keep the player waiting a tenth of a second: SDL's watch
  // for plugged-in sound devices looks again before it stops.
  std::fflush(nullptr);
  std::_Exit(status);
}

} // namespace gg
