// Start-up, memory and frame cost of the game's window and renderer.
//
//   StartToFirstFrame/floor  a bare SDL2 + GL program: open, clear, present, exit
//   StartToFirstFrame/game   the game: open, build the main menu, draw it, exit
//                            (off screen the window has no multisampling;
//                            game_msaa4: with the 4x of a window on a display)
//   (wall time from process start until the child says its first frame is
//   done; exit_ms: until it has exited; peak_rss_mb: the child's peak
//   resident memory)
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
#include <unistd.h>

#include "platform/engine.h"
#include "platform/gl/gl_api.h"
#include "platform/scene.h"
#include "platform/sdl/window.h"
#include "shell/scene_table.h"
#include "tests/harness.h"

extern char** environ;

namespace {

std::filesystem::path besideMe(const char* program) {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / program;
}

// Runs `program` and times it to the byte it writes on its descriptor 3
// once its first frame is done, and to its exit.
void startToFirstFrame(benchmark::State& state, const char* program, const char* argument = nullptr) {
  using clock = std::chrono::steady_clock;
  const std::string path = besideMe(program).string();
  long peakKb = 0;
  double exitSeconds = 0.0;
  for (auto _ : state) {
    int told[2];
    if (pipe(told) != 0) {
      state.SkipWithError("cannot make a pipe");
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The read end goes first: it may be the very descriptor 3.
    posix_spawn_file_actions_addclose(&actions, told[0]);
    posix_spawn_file_actions_adddup2(&actions, told[1], 3);
    const auto start = clock::now();
    pid_t child = 0;
    char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(argument), nullptr};
    const int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(told[1]);
    if (spawned != 0) {
      close(told[0]);
      state.SkipWithError("cannot start the program");
      return;
    }
    char byte = 0;
    const bool framed = read(told[0], &byte, 1) == 1;
    const auto firstFrame = clock::now();
    close(told[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    exitSeconds += std::chrono::duration<double>(clock::now() - start).count();
    state.SetIterationTime(std::chrono::duration<double>(firstFrame - start).count());
    if (!framed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program failed (no display? set SDL_VIDEODRIVER=offscreen)");
      return;
    }
    peakKb = std::max(peakKb, usage.ru_maxrss);
  }
  state.counters["peak_rss_mb"] = double(peakKb) / 1024.0;
  state.counters["exit_ms"] = exitSeconds * 1000.0 / double(state.iterations());
}

void BM_StartToFirstFrameFloor(benchmark::State& state) { startToFirstFrame(state, "bare_window"); }
void BM_StartToFirstFrameGame(benchmark::State& state) { startToFirstFrame(state, "first_menu_frame"); }
void BM_StartToFirstFrameGameMsaa4(benchmark::State& state) { startToFirstFrame(state, "first_menu_frame", "4"); }
BENCHMARK(BM_StartToFirstFrameFloor)->Name("StartToFirstFrame/floor")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartToFirstFrameGame)->Name("StartToFirstFrame/game")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartToFirstFrameGameMsaa4)->Name("StartToFirstFrame/game_msaa4")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MainMenuFrame(benchmark::State& state) {
  auto window = gg::Window::open({.size = {1920, 1080}, .offscreen = true, .samples = int(state.range(0))});
  if (!window) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  gg::test::Harness game{gg::gameScenes()};
  gg::Engine& engine = game.engine;
  gg::Adverts& adverts = game.adverts;
  game.launch(0);
  for (int i = 0; i < 660; ++i) engine.frame(1.0 / 60.0); // the whole reveal has run
  // The first pictures of the revealed menu build its shaders and labels;
  // the figure is for the frames after that.
  for (int i = 0; i < 3; ++i) {
    engine.frame(1.0 / 60.0);
    window->draw(engine.scene(), adverts);
  }
  gg::gl::Finish();
  for (auto _ : state) {
    engine.frame(1.0 / 60.0);
    window->draw(engine.scene(), adverts);
    gg::gl::Finish();
  }
  state.counters["draw_calls"] = window->renderer().stats().drawCalls;
}
// Argument: multisampling of the window (0: as off screen, 4: as on a display).
BENCHMARK(BM_MainMenuFrame)->Name("MainMenuFrame")->Arg(4)->Arg(0)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
