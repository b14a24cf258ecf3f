// Start-up, memory and frame cost of the game's window and renderer.
//
//   StartToFirstFrame/floor  a bare SDL2 + GL program: open, clear, present, exit
//   StartToFirstFrame/game   the game: open, build the main menu, draw it, exit
//                            (game_no_msaa: the same without multisampling)
//   (wall time from process start to exit after the first frame; peak_rss_mb
//   is the child's peak resident memory)
//   MainMenuFrame            one frame of the revealed main menu at 1920 x 1080
//                            off screen: engine frame plus drawing; CPU time of
//                            the whole process, so the software GL's threads count
//
// Run with SDL_VIDEODRIVER=offscreen where there is no display.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/gl/gl_api.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/recorded_adverts.h"
#include "platform/scene.h"
#include "platform/sdl/window.h"
#include "platform/store.h"
#include "shell/scene_table.h"

extern char** environ;

namespace {

std::filesystem::path besideMe(const char* program) {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / program;
}

void startToFirstFrame(benchmark::State& state, const char* program, const char* argument = nullptr) {
  const std::string path = besideMe(program).string();
  long peakKb = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(argument), nullptr};
    if (posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start the program");
      return;
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program failed (no display? set SDL_VIDEODRIVER=offscreen)");
      return;
    }
    peakKb = std::max(peakKb, usage.ru_maxrss);
  }
  state.counters["peak_rss_mb"] = double(peakKb) / 1024.0;
}

void BM_StartToFirstFrameFloor(benchmark::State& state) { startToFirstFrame(state, "bare_window"); }
void BM_StartToFirstFrameGame(benchmark::State& state) { startToFirstFrame(state, "first_menu_frame", "4"); }
void BM_StartToFirstFrameGameNoMsaa(benchmark::State& state) { startToFirstFrame(state, "first_menu_frame", "0"); }
BENCHMARK(BM_StartToFirstFrameFloor)->Name("StartToFirstFrame/floor")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartToFirstFrameGame)->Name("StartToFirstFrame/game")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartToFirstFrameGameNoMsaa)->Name("StartToFirstFrame/game_no_msaa")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MainMenuFrame(benchmark::State& state) {
  auto window = gg::Window::open({.size = {1920, 1080}, .offscreen = true, .samples = int(state.range(0))});
  if (!window) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  gg::MemoryStore store;
  gg::Random random{1};
  gg::Log log{false};
  gg::SilentAudio audio;
  gg::RecordedAdverts adverts;
  gg::Input input;
  gg::Engine engine(gg::Services{store, random, log, audio, adverts, input}, gg::gameScenes());
  engine.launch(0);
  for (int i = 0; i < 660; ++i) engine.frame(1.0 / 60.0); // the whole reveal has run
  for (auto _ : state) {
    engine.frame(1.0 / 60.0);
    window->draw(engine.scene(), adverts);
    gg::gl::Finish();
  }
  state.counters["draw_calls"] = window->renderer().stats().drawCalls;
}
// Argument: multisampling of the 3D view.
BENCHMARK(BM_MainMenuFrame)->Name("MainMenuFrame")->Arg(4)->Arg(0)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
