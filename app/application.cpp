/*
 * Turns one command line into one run and its exit status. dispatch parses the options, answers
 * usage errors and --help itself, and otherwise hands over to exactly one of the sound export, a
 * script, headless play or windowed play. The status each returns passes through unchanged, while
 * an exception that escapes them is caught at the outermost level and becomes status 1.
 */
#include "app/application.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "app/backends.h"
#include "app/export_sounds.h"
#include "app/headless_loop.h"
#include "app/options.h"
#include "app/windowed_loop.h"
#include "platform/diagnostics.h"

namespace gg {

namespace {

namespace fs = std::filesystem;

// The script's text from a file or standard input ("-"); false after a
// diagnostic when it cannot be read.
bool readScript(const std::string& name, std::string& text) {
  std::error_code error;
  // On some systems a folder opens like a file and fails only at the first read, so it is ruled
  // out before opening.
  if (name != "-" && fs::is_directory(name, error)) {
    diagnostic("cannot read the script " + name + ": it is a folder");
    return false;
  }
  std::FILE* in = name == "-" ? stdin : std::fopen(name.c_str(), "rb");
  if (in == nullptr) {
    diagnostic("cannot read the script " + name + ": " + std::strerror(errno));
    return false;
  }
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, got);
  const bool failed = std::ferror(in) != 0;
  // errno is saved before fclose, which may overwrite it.
  const int why = errno;
  if (in != stdin) std::fclose(in);
  if (failed) diagnostic("cannot read the script " + name + ": " + std::strerror(why));
  return !failed;
}

// The screenshots folder, made before the script runs; false after a
// diagnostic when it cannot be.
bool makeScreenshotFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (!error && !fs::is_directory(folder, error)) error = std::make_error_code(std::errc::not_a_directory);
  if (!error) return true;
  diagnostic("cannot make the screenshots folder " + folder.string() + ": " + error.message());
  return false;
}

// Both checks come before the run, so an unreadable script or an unusable folder gives 2 with
// nothing executed; after that the script's own exit code is returned.
int runScript(const Options& options) {
  std::string text;
  if (!readScript(options.script, text)) return 2;
  if (!options.screenshots.empty() && !makeScreenshotFolder(options.screenshots)) return 2;
  const auto result = script::run(
      text, script::Settings{.seed = options.seed, .dataDir = options.dataDir, .screenshots = options.screenshots},
      scriptBackends());
  std::fwrite(result.output.data(), 1, result.output.size(), stdout);
  return result.exitCode;
}

int dispatch(int argc, char** argv) {
  auto parsed = parseOptions(argc, argv);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    diagnostic(*error);
    std::fputs(kUsage, stderr);
    return 2;
  }
  const auto& options = std::get<Options>(parsed);
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // The order decides when several are given: parseOptions also sets headless for a script, so
  // testing headless first would play the game instead of running the script.
  if (!options.exportSounds.empty()) return exportSounds(options.exportSounds);
  if (!options.script.empty()) return runScript(options);
  if (options.headless) return runHeadless(options);
  return runWindowed(options);
}

} // namespace

int runApplication(int argc, char** argv) {
  try {
    return dispatch(argc, argv);
  } catch (const std::exception& error) {
    diagnostic(std::string("stopped: ") + error.what());
  } catch (...) {
    diagnostic("stopped by an unknown error");
  }
  return 1;
}

} // namespace gg
