// What one frame of each scene costs the renderer, off screen, against an
// empty frame of the same renderer (clear and present, nothing drawn).
//
//   SceneFrame/<scene>/<height>p[/msaa4]   engine frame plus drawing, once the
//                 scene has settled; CPU time of the whole process, so the
//                 software GL's threads count
//   counters: draw_calls; corners, sent to be shaded; main_thread_ms, the
//   processor time of the thread that draws; overdraw, the screen's sprites
//   (shapes, keys, panels, labels) in pixels per pixel of the picture, each
//   as often as it is covered; middles, how much of that is the opaque
//   middles of boxes, drawn flat and hiding what lies under them; sound_mb,
//   samples of sounds made during the run: none, as no output here listens,
//   so the figures are the renderer's alone
//
// A new scene joins by a row in kScenes. Run with SDL_VIDEODRIVER=offscreen
// where there is no display; pin it (taskset -c 0,1) to see a small phone.
#include <benchmark/benchmark.h>

#include <string>

#include "app/scene_table.h"
#include "bench/thread_clock.h"
#include "platform/engine.h"
#include "platform/gl/gl_api.h"
#include "platform/scene.h"
#include "platform/sdl/window.h"
#include "shell/scene_index.h"
#include "shell/sounds/sound_library.h"
#include "tests/harness.h"

namespace {

struct SceneRow {
  const char* name;
  int index;          // build index; -1: the empty frame
  int settleFrames;   // run before timing, so reveals and rolls have played
};

constexpr SceneRow kScenes[] = {
    {"empty", -1, 1},
    {"main_menu", gg::scenes::MainMenu, 660},
    {"character_select", gg::scenes::CharacterSelect, 120},
    {"prank_got_you", gg::scenes::PrankTimer, 60},
    {"prank_timer", gg::scenes::PrankTimer, 240},
    {"credits", gg::scenes::Credits, 900},
    {"soundboard", gg::scenes::Soundboard, 60},
};

void buildNothing(gg::Scene&) {}

void sceneFrame(benchmark::State& state, SceneRow row, glm::ivec2 size, int samples) {
  auto window = gg::Window::open({.size = size, .offscreen = true, .samples = samples});
  if (!window) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  gg::test::Harness game{row.index < 0 ? gg::test::Harness::single(buildNothing) : gg::gameScenes()};
  game.launch(std::max(row.index, 0));
  game.frames(row.settleFrames);
  // The first pictures build the shaders and labels; the figure is for the
  // frames after that.
  for (int i = 0; i < 3; ++i) {
    game.frames(1);
    window->draw(game.scene(), game.adverts);
  }
  gg::gl::Finish();
  const double start = gg::bench::threadMilliseconds();
  for (auto _ : state) {
    game.frames(1);
    window->draw(game.scene(), game.adverts);
    gg::gl::Finish();
  }
  state.counters["main_thread_ms"] = (gg::bench::threadMilliseconds() - start) / double(state.iterations());
  const gg::RendererStats& stats = window->renderer().stats();
  const double picture = double(size.x) * double(size.y);
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["corners"] = double(stats.corners);
  state.counters["overdraw"] = stats.spritePixels / picture;
  state.counters["middles"] = stats.middlePixels / picture;
  state.counters["sound_mb"] = double(gg::test::testSounds().bytesHeld()) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv) {
  struct Picture {
    const char* name;
    glm::ivec2 size;
    int samples;
  };
  // Full HD as on a desktop; 720p as on a small phone; 4x multisampling as
  // a window on a real graphics card would have.
  constexpr Picture kPictures[] = {{"1080p", {1920, 1080}, 0}, {"720p", {1280, 720}, 0}, {"1080p/msaa4", {1920, 1080}, 4}};
  for (const Picture& picture : kPictures) {
    for (const SceneRow& row : kScenes) {
      const std::string name = std::string("SceneFrame/") + row.name + "/" + picture.name;
      benchmark::RegisterBenchmark(name.c_str(), sceneFrame, row, picture.size, picture.samples)
          ->MeasureProcessCPUTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
