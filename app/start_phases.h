#pragma once
// How a program tells whoever measures its start when each phase of it
// ended: one line on a file descriptor of phase names and steady-clock
// nanoseconds (the measuring parent reads the same clock), such as
//   main 123 window 456 context 789 renderer 790 frame 999
// The game tells its phases when GASGIANTS_TELL_PHASES names the descriptor
// (bench/startup_bench.cpp starts it so), and then leaves after its first
// frame; the start-up floor, a bare window, tells its own the same way.
#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>

#include <unistd.h>

namespace gg {

using StartClock = std::chrono::steady_clock;

struct StartPhase {
  const char* name;
  StartClock::time_point end;
};

// Writes the phases, in the order given, as one line on `fd`.
inline void tellPhases(int fd, std::initializer_list<StartPhase> phases) {
  std::string line;
  for (const StartPhase& phase : phases) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(phase.end.time_since_epoch()).count();
    line += std::string(line.empty() ? "" : " ") + phase.name + " " + std::to_string(ns);
  }
  line += "\n";
  // Nobody to tell when the descriptor is closed: the run goes on as it would.
  [[maybe_unused]] const ssize_t told = write(fd, line.data(), line.size());
}

// The descriptor that GASGIANTS_TELL_PHASES names; nothing when it is unset
// or not a descriptor's number.
inline std::optional<int> phasesDescriptor() {
  const char* named = std::getenv("GASGIANTS_TELL_PHASES");
  if (!named || !*named) return std::nullopt;
  char* end = nullptr;
  const long fd = std::strtol(named, &end, 10);
  if (*end != '\0' || fd < 0 || fd > 1023) return std::nullopt;
  return int(fd);
}

} // namespace gg
