#include "app/application.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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
// diagnostic when it cannot be read. Only a regular file (or standard input)
// is read, so a FIFO or a device never holds the game up, and no more than
// the longest script a run takes.
bool readScript(const std::string& name, std::string& text) {
  const int fd = name == "-" ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    diagnostic("cannot read the script " + name + ": " + std::strerror(errno));
    return false;
  }
  const auto refuse = [&](const std::string& why) {
    diagnostic("cannot read the script " + name + ": " + why);
    if (fd != STDIN_FILENO) ::close(fd);
    return false;
  };
  struct stat status {};
  if (fd != STDIN_FILENO) {
    if (::fstat(fd, &status) != 0) return refuse(std::strerror(errno));
    if (S_ISDIR(status.st_mode)) return refuse("it is a folder");
    if (!S_ISREG(status.st_mode)) return refuse("it is not a regular file");
    // Reading a regular file never waits; blocking again keeps read() simple.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return refuse(std::strerror(errno));
    if (got == 0) break;
    text.append(buffer, size_t(got));
    if (text.size() > script::kLongestScript)
      return refuse("it is longer than " + std::to_string(script::kLongestScript >> 20) + " MiB");
  }
  if (fd != STDIN_FILENO) ::close(fd);
  return true;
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

int runScript(const Options& options) {
  std::string text;
  if (!readScript(options.script, text)) return 2;
  if (!options.screenshots.empty() && !makeScreenshotFolder(options.screenshots)) return 2;
  const auto result = script::run(
      text, script::Settings{.seed = options.seed, .dataDir = options.dataDir, .screenshots = options.screenshots},
      scriptBackends());
  if (!result.refusal.empty()) diagnostic(result.refusal);
  std::fwrite(result.output.data(), 1, result.output.size(), stdout);
  return result.exitCode;
}

int dispatch(int argc, char** argv) {
  auto parsed = parseOptions(argc, argv);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    diagnostic(*error + " (gasgiants --help lists the options)");
    return 2;
  }
  const auto& options = std::get<Options>(parsed);
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!options.exportSounds.empty()) return exportSounds(options.exportSounds);
  if (!options.script.empty()) return runScript(options);
  if (options.headless) return runHeadless(options);
  return runWindowed(options);
}

// A run whose report could not be written out (standard output is a full
// disk, or closed) did not do what it was asked.
int withReportWritten(int status) {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return status;
  diagnostic(std::string("cannot write to standard output: ") + std::strerror(errno));
  std::clearerr(stdout);
  return status == 0 ? 1 : status;
}

} // namespace

int runApplication(int argc, char** argv) {
  // A file-size limit (ulimit -f) would otherwise kill the game at the write
  // that crosses it; ignored, that write fails and is handled like a full
  // disk.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    return withReportWritten(dispatch(argc, argv));
  } catch (const std::exception& error) {
    diagnostic(std::string("stopped: ") + error.what());
  } catch (...) {
    diagnostic("stopped by an unknown error");
  }
  return 1;
}

} // namespace gg
