#pragma once
// How a start-up program tells its measuring parent when each phase of its
// start ended: one line on file descriptor 3, when that is open, of phase
// names and steady-clock nanoseconds (the parent reads the same clock):
//   main 123 window 456 context 789 renderer 790 frame 999
// The phases: main() entered, window open, GL context made, renderer ready
// (shaders built), first frame drawn and finished.
#include <chrono>
#include <string>

#include <unistd.h>

namespace phases {

using Clock = std::chrono::steady_clock;

struct Ends {
  Clock::time_point main, window, context, renderer, frame;
};

inline void tell(const Ends& ends) {
  std::string line;
  const auto add = [&](const char* name, Clock::time_point at) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
    line += std::string(line.empty() ? "" : " ") + name + " " + std::to_string(ns);
  };
  add("main", ends.main);
  add("window", ends.window);
  add("context", ends.context);
  add("renderer", ends.renderer);
  add("frame", ends.frame);
  line += "\n";
  [[maybe_unused]] const ssize_t told = write(3, line.data(), line.size());
}

} // namespace phases
