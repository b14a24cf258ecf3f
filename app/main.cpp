// gasgiants: reads the command line, picks the backends, runs the game.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "app/backends.h"
#include "app/headless_loop.h"
#include "app/export_sounds.h"
#include "app/options.h"
#include "app/windowed_loop.h"

namespace {

int runScript(const gg::Options& options) {
  std::string text;
  if (options.script == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), {});
  } else {
    std::ifstream file(options.script, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "gasgiants: cannot read the script %s\n", options.script.c_str());
      return 2;
    }
    text.assign(std::istreambuf_iterator<char>(file), {});
  }
  const auto result = gg::script::run(
      text, gg::script::Settings{.seed = options.seed, .dataDir = options.dataDir, .screenshots = options.screenshots},
      gg::scriptBackends());
  std::fwrite(result.output.data(), 1, result.output.size(), stdout);
  return result.exitCode;
}

} // namespace

int main(int argc, char** argv) {
  auto parsed = gg::parseOptions(argc, argv);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "gasgiants: %s\n%s", error->c_str(), gg::kUsage);
    return 2;
  }
  const auto& options = std::get<gg::Options>(parsed);
  if (options.help) {
    std::fputs(gg::kUsage, stdout);
    return 0;
  }
  if (!options.exportSounds.empty()) return gg::exportSounds(options.exportSounds);
  if (!options.script.empty()) return runScript(options);
  if (options.headless) return gg::runHeadless(options);
  return gg::runWindowed(options);
}
