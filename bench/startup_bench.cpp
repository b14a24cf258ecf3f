// Start-up and memory cost of the game against the floor, a bare SDL2 + GL
// program, in the same run: each iteration starts the floor and then the
// game, so both meet the same load on the machine.
//
//   StartToFirstFrame   wall time from starting the game until its first
//                       main-menu frame is drawn (the manual time); counters,
//                       medians over the iterations:
//     floor_ms, game_ms      the same for each program
//     ratio                  game over floor, per iteration
//     floor_mb, game_mb      peak resident memory; over_floor_mb their difference
//     <program>_exit_ms      until it has exited
//     <program>_<phase>_ms   each phase: to_main (exec to main), window,
//                            context (GL), renderer (shaders), frame (the menu
//                            built, its first frame run and drawn)
//
// Run with SDL_VIDEODRIVER=offscreen where there is no display; under
// taskset -c 0,1 for a phone's two cores.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path besideMe(const char* program) {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / program;
}

// One start of a program: seconds from its start to the end of each phase
// it told, to its exit, and its peak memory in MiB.
struct Start {
  std::map<std::string, double> phaseEnds;
  double exit = 0.0;
  double peakMb = 0.0;
};

// Starts `program` with its descriptor 3 on a pipe and reads the line of
// phases it writes there (see floor/phases.h). Nothing when it fails.
std::optional<Start> start(const char* program) {
  const std::string path = besideMe(program).string();
  int told[2];
  if (pipe(told) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The read end goes first: it may be the very descriptor 3.
  posix_spawn_file_actions_addclose(&actions, told[0]);
  posix_spawn_file_actions_adddup2(&actions, told[1], 3);
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  const auto begun = Clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(told[1]);
  if (spawned != 0) {
    close(told[0]);
    return std::nullopt;
  }
  std::string line;
  char buffer[256];
  for (ssize_t n; (n = read(told[0], buffer, sizeof buffer)) > 0;) line.append(buffer, size_t(n));
  close(told[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  Start result;
  result.exit = std::chrono::duration<double>(Clock::now() - begun).count();
  result.peakMb = double(usage.ru_maxrss) / 1024.0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  const auto begunNs = std::chrono::duration_cast<std::chrono::nanoseconds>(begun.time_since_epoch()).count();
  std::istringstream fields(line);
  std::string name;
  long long ns = 0;
  while (fields >> name >> ns) result.phaseEnds[name] = double(ns - begunNs) * 1e-9;
  if (!result.phaseEnds.count("frame")) return std::nullopt;
  return result;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Each phase with the phase whose end is its start.
constexpr std::pair<const char*, const char*> kPhases[] = {
    {"to_main", nullptr}, {"window", "main"}, {"context", "window"}, {"renderer", "context"}, {"frame", "renderer"}};
constexpr const char* kPhaseEnds[] = {"main", "window", "context", "renderer", "frame"};

void BM_StartToFirstFrame(benchmark::State& state) {
  std::map<std::string, std::vector<double>> figures;
  for (auto _ : state) {
    const auto floor = start("bare_window");
    const auto game = start("first_menu_frame");
    if (!floor || !game) {
      state.SkipWithError("a program failed (no display? set SDL_VIDEODRIVER=offscreen)");
      return;
    }
    state.SetIterationTime(game->phaseEnds.at("frame"));
    figures["ratio"].push_back(game->phaseEnds.at("frame") / floor->phaseEnds.at("frame"));
    figures["over_floor_mb"].push_back(game->peakMb - floor->peakMb);
    for (const auto& [program, run] : {std::pair{"floor", *floor}, std::pair{"game", *game}}) {
      const std::string p = program;
      figures[p + "_ms"].push_back(run.phaseEnds.at("frame") * 1000.0);
      figures[p + "_mb"].push_back(run.peakMb);
      figures[p + "_exit_ms"].push_back(run.exit * 1000.0);
      for (size_t i = 0; i < std::size(kPhases); ++i) {
        const double from = kPhases[i].second ? run.phaseEnds.at(kPhases[i].second) : 0.0;
        figures[p + "_" + kPhases[i].first + "_ms"].push_back((run.phaseEnds.at(kPhaseEnds[i]) - from) * 1000.0);
      }
    }
  }
  for (const auto& [name, values] : figures) state.counters[name] = median(values);
}
// 31 starts of each: on a shared machine the median ratio of 11 moved by a
// tenth from one run to the next, that of 31 by a few hundredths.
BENCHMARK(BM_StartToFirstFrame)->Name("StartToFirstFrame")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(31);

} // namespace

BENCHMARK_MAIN();
