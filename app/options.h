#pragma once
// The command line of gasgiants.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace gg {

struct Options {
  bool headless = false;
  std::string script;              // a script to run headless; "-" reads standard input
  std::optional<uint64_t> seed;    // seed of the shared random generator
  std::string dataDir;             // where the save lives; default: the user's data folder
  long frames = -1;                // stop after this many frames (start-up measurements)
  std::string ads = "slow";        // how the local advert network fills: ready, slow, offline, flaky
  std::string exportSounds;        // write every sound as WAV into this folder, then exit
  std::string screenshots;         // with --script: where `screenshot NAME` writes PNGs
  bool help = false;
};

// The options, or a message saying what is wrong with the command line;
// every value is checked here, whichever way the game then runs.
std::variant<Options, std::string> parseOptions(int argc, char** argv);

extern const char* const kUsage;

} // namespace gg
