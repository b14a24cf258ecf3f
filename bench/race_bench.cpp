// What a frame of the race costs: the game's logic and the physics, headless,
// with the runner farting whenever the button lets it; and the same frame
// drawn off screen at 1280 x 720, early in the race and with all the lap
// scenery out (as on lap 10). The race has 60 scoring zones. Counters of
// the drawn frames: main_thread_ms, the processor time of the thread that
// draws; corners, those sent to be shaded (see RendererStats).
// Run with SDL_VIDEODRIVER=offscreen where there is no display.
#include <benchmark/benchmark.h>

#include "app/scene_table.h"
#include "bench/thread_clock.h"
#include "platform/gl/gl_api.h"
#include "platform/sdl/window.h"
#include "platform/ui/button.h"
#include "race/character_choice.h"
#include "race/point_scorers_global.h"
#include "shell/scene_index.h"
#include "tests/harness.h"

namespace gg {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The race for Jim, run past GO into the running part of the spin.
struct RunningRace {
  test::Harness game{gameScenes()};
  Button* fart = nullptr;
  size_t zones = 0;

  // `laps` crossings are told to the lap line once the race runs.
  explicit RunningRace(int laps = 0) {
    game.run.CharacterType = 1;
    game.launch(scenes::Race);
    for (int i = 0; i < 40 * 60; ++i) game.engine.frame(kFrame);
    for (int i = 0; i < laps; ++i) {
      game.scene().triggerEnter(game.object("lapLine"), game.object("character"));
      game.scene().triggerExit(game.object("lapLine"), game.object("character"));
    }
    fart = game.scene().findComponent<CharacterChoice>()->characterAction->get<Button>();
    zones = game.scene().findComponent<PointScorersGlobal>()->allPointers.size();
  }
  // One frame, with a fart whenever the button is ready, as an eager player.
  void frame() {
    if (fart->pressable()) fart->press();
    game.engine.frame(kFrame);
  }
};

void RaceFrameHeadless(benchmark::State& state) {
  RunningRace race;
  for (auto _ : state) race.frame();
  state.counters["zones"] = double(race.zones);
}
BENCHMARK(RaceFrameHeadless)->Unit(benchmark::kMicrosecond);

void drawnFrames(benchmark::State& state, int laps) {
  auto window = Window::open({.size = {1280, 720}, .offscreen = true, .samples = 0});
  if (!window) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  RunningRace race(laps);
  for (int i = 0; i < 3; ++i) {
    race.frame();
    window->draw(race.game.scene(), race.game.adverts);
  }
  gl::Finish();
  const double start = bench::threadMilliseconds();
  for (auto _ : state) {
    race.frame();
    window->draw(race.game.scene(), race.game.adverts);
    gl::Finish();
  }
  state.counters["main_thread_ms"] = (bench::threadMilliseconds() - start) / double(state.iterations());
  state.counters["draw_calls"] = window->renderer().stats().drawCalls;
  state.counters["corners"] = double(window->renderer().stats().corners);
  state.counters["shapes"] = window->renderer().stats().shapes;
  state.counters["off_view"] = window->renderer().stats().offView;
  state.counters["hidden"] = window->renderer().stats().hidden;
}

void RaceFrameDrawn(benchmark::State& state) { drawnFrames(state, 0); }
BENCHMARK(RaceFrameDrawn)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void RaceFrameDrawnAllScenery(benchmark::State& state) { drawnFrames(state, 10); }
BENCHMARK(RaceFrameDrawnAllScenery)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace gg

BENCHMARK_MAIN();
