// Start-up and exit of the game's own binary against the floor, a bare SDL2 +
// GL window of the same size, in the same run: each iteration starts the
// floor and then the game once with the machine's own sound and once with a
// sound device that is there for certain (SDL's dummy driver, which opens at
// once and plays nowhere), so all three meet the same load on the machine.
// The game tells its phases on descriptor 3 (GASGIANTS_TELL_PHASES, see
// app/start_phases.h) and leaves after its first frame; every start of it
// uses one save folder, made at the first.
//
//   StartToFirstFrame   wall time from starting the game (machine's sound)
//                       until its first main-menu frame is drawn (the manual
//                       time); counters, medians over the iterations, for
//                       each program P of floor, game, game_device:
//     P_ms              start to first frame
//     P_exit_ms         start to exit (the process reaped)
//     P_after_frame_ms  first frame to exit: the exit's cost
//     P_mb              peak resident memory
//     P_<phase>_ms      each phase: to_main (exec to main), window, context
//                       (GL), renderer (shaders), frame (its first frame run
//                       and drawn); the game's session (the save, sound and
//                       physics opened, the menu built: before its frame)
//                       and flush (the save's last write after it) too
//   and for the game's two: P_ratio and P_exit_ratio, over the floor's in
//   the same iteration, and P_over_floor_mb.
// GG_STARTUP_OTHER_GAME names another build of the game to start in each
// iteration too, in the same two ways (other, other_device): a change is
// then weighed against the same load on the machine.
//
// Run with SDL_VIDEODRIVER=offscreen where there is no display; under
// taskset -c 0,1 for a phone's two cores.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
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

// One program as the benchmark starts it.
struct Program {
  const char* name;                 // the counters' prefix
  const char* path;                 // the binary
  std::vector<std::string> args;    // after the program's name
  std::vector<std::string> setEnv;  // NAME=VALUE over the benchmark's own
};

// One start of a program: seconds from its start to the end of each phase
// it told, to its exit, and its peak memory in MiB.
struct Start {
  std::map<std::string, double> phaseEnds;
  double exit = 0.0;
  double peakMb = 0.0;
};

// The benchmark's environment with `program`'s settings over it.
std::vector<std::string> environmentFor(const Program& program) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const bool overridden = std::any_of(program.setEnv.begin(), program.setEnv.end(), [&](const std::string& set) {
      return text.compare(0, set.find('=') + 1, set, 0, set.find('=') + 1) == 0;
    });
    if (!overridden) env.push_back(text);
  }
  env.insert(env.end(), program.setEnv.begin(), program.setEnv.end());
  return env;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& text : texts) out.push_back(text.data());
  out.push_back(nullptr);
  return out;
}

// Starts `program` with its descriptor 3 on a pipe and reads the phases it
// writes there. Nothing when it fails.
std::optional<Start> start(const Program& program) {
  std::vector<std::string> argvTexts{program.path};
  argvTexts.insert(argvTexts.end(), program.args.begin(), program.args.end());
  std::vector<std::string> envTexts = environmentFor(program);
  std::vector<char*> argv = pointers(argvTexts), env = pointers(envTexts);
  int told[2];
  if (pipe(told) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The read end goes first: it may be the very descriptor 3.
  posix_spawn_file_actions_addclose(&actions, told[0]);
  posix_spawn_file_actions_adddup2(&actions, told[1], 3);
  const auto begun = Clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.path, &actions, nullptr, argv.data(), env.data());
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
struct Phase {
  const char* name;
  const char* from; // nullptr: the program's start
  const char* end;
};
constexpr Phase kPhases[] = {{"to_main", nullptr, "main"}, {"window", "main", "window"},
                             {"context", "window", "context"}, {"renderer", "context", "renderer"},
                             {"session", "renderer", "session"}, {"frame", "session", "frame"},
                             {"flush", "frame", "flushed"}};

void BM_StartToFirstFrame(benchmark::State& state) {
  const std::string saves = (std::filesystem::temp_directory_path() / "gasgiants-startup-bench").string();
  const std::vector<std::string> game{"--data-dir", saves};
  std::vector<Program> programs{
      {"floor", GG_FLOOR_PATH, {}, {}},
      {"game", GG_GAME_PATH, game, {"GASGIANTS_TELL_PHASES=3"}},
      {"game_device", GG_GAME_PATH, game, {"GASGIANTS_TELL_PHASES=3", "SDL_AUDIODRIVER=dummy"}},
  };
  // Another build of the game, started in turn with these, weighs a change
  // against the same load on the machine.
  if (const char* other = std::getenv("GG_STARTUP_OTHER_GAME"); other && *other) {
    programs.push_back({"other", other, game, {"GASGIANTS_TELL_PHASES=3"}});
    programs.push_back({"other_device", other, game, {"GASGIANTS_TELL_PHASES=3", "SDL_AUDIODRIVER=dummy"}});
  }
  std::map<std::string, std::vector<double>> figures;
  for (auto _ : state) {
    std::vector<Start> starts;
    for (const Program& program : programs) {
      auto run = start(program);
      if (!run) {
        state.SkipWithError((std::string(program.name) + " failed (no display? set SDL_VIDEODRIVER=offscreen)").c_str());
        return;
      }
      starts.push_back(*run);
    }
    state.SetIterationTime(starts[1].phaseEnds.at("frame"));
    const Start& floor = starts[0];
    for (size_t i = 0; i < starts.size(); ++i) {
      const Start& run = starts[i];
      const std::string p = programs[i].name;
      const double frame = run.phaseEnds.at("frame");
      figures[p + "_ms"].push_back(frame * 1000.0);
      figures[p + "_exit_ms"].push_back(run.exit * 1000.0);
      figures[p + "_after_frame_ms"].push_back((run.exit - frame) * 1000.0);
      figures[p + "_mb"].push_back(run.peakMb);
      for (const Phase& phase : kPhases) {
        if (!run.phaseEnds.count(phase.end)) continue;
        const double from = phase.from ? run.phaseEnds.at(phase.from) : 0.0;
        figures[p + "_" + phase.name + "_ms"].push_back((run.phaseEnds.at(phase.end) - from) * 1000.0);
      }
      if (i == 0) continue;
      figures[p + "_ratio"].push_back(frame / floor.phaseEnds.at("frame"));
      figures[p + "_exit_ratio"].push_back(run.exit / floor.exit);
      figures[p + "_over_floor_mb"].push_back(run.peakMb - floor.peakMb);
    }
  }
  for (const auto& [name, values] : figures) state.counters[name] = median(values);
}
// 31 starts of each: on a shared machine the median ratio of 11 moved by a
// tenth from one run to the next, that of 31 by a few hundredths.
BENCHMARK(BM_StartToFirstFrame)->Name("StartToFirstFrame")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(31);

} // namespace

BENCHMARK_MAIN();
