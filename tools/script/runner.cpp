/*
 * Parses a whole script before playing any of it, then feeds its commands in order to one Driver,
 * on the save folder given or on a temporary one.
 */
#include "tools/script/runner.h"

#include <optional>
#include <random>

#include "tools/script/driver.h"
#include "tools/script/script.h"

namespace gg::script {

namespace {

// A temporary save folder that goes when the run ends.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::random_device seed;
    path = std::filesystem::temp_directory_path() / ("gasgiants-script-" + std::to_string(seed()) + "-" +
                                                    std::to_string(seed()));
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ignored;
    // The error_code form does not throw on a failed removal; an exception leaving a destructor
    // would end the program.
    std::filesystem::remove_all(path, ignored);
  }
};

} // namespace

Result run(std::string_view text, const Settings& settings, const Backends& backends) {
  auto parsed = parse(text);
  if (auto* error = std::get_if<ParseError>(&parsed)) {
    return Result{.exitCode = 2, .refusal = "line " + std::to_string(error->line) + ": " + error->message};
  }
  // Declared before the driver so that it is destroyed after it: the folder goes once the driver
  // has let go of its stores.
  std::optional<TempDir> temp;
  std::filesystem::path dataDir = settings.dataDir;
  if (dataDir.empty()) {
    temp.emplace();
    dataDir = temp->path;
  }
  Driver driver(settings, backends, dataDir);
  for (const Command& command : std::get<std::vector<Command>>(parsed)) driver.execute(command);
  return driver.finish();
}

} // namespace gg::script
