// The command line meets bad values: each is refused with one clear line and
// the exit status a script or a person can act on; nothing aborts.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/export_sounds.h"
#include "shell/sounds/sound_catalogue.h"

namespace gg {
namespace {

namespace fs = std::filesystem;

// A scratch folder for one test, removed afterwards.
struct Scratch {
  fs::path path;
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "gg-app-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

void writeFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome runWith(std::vector<std::string> args) {
  args.insert(args.begin(), "gasgiants");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = runApplication(int(args.size()), argv.data());
  const std::string out = testing::internal::GetCapturedStdout();
  return {status, out, testing::internal::GetCapturedStderr()};
}

TEST(CommandLine, BadValuesAreRefusedWithOneLineAndTheirStatus) {
  Scratch scratch;
  const fs::path good = scratch.path / "good.gg";
  writeFile(good, "launch\nexpect scene 0\n");
  const fs::path bad = scratch.path / "bad.gg";
  writeFile(bad, "launch 99999999999\n");
  const fs::path saves = scratch.path / "saves.gg";
  writeFile(saves, "store SavedScore 5\n");
  const fs::path aFile = scratch.path / "a-file";
  writeFile(aFile, "");
  const fs::path fifo = scratch.path / "fifo.gg";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path huge = scratch.path / "huge.gg";
  writeFile(huge, std::string((1 << 20) + 1, '#'));
  const struct {
    std::vector<std::string> args;
    int status;
    std::string says; // on standard error, or for a script on standard output
  } cases[] = {
      {{"--script", scratch.path.string()}, 2, "it is a folder"},
      {{"--script", (scratch.path / "missing.gg").string()}, 2, "cannot read the script"},
      {{"--script", ""}, 2, "--script needs a file"},
      {{"--export-sounds", ""}, 2, "--export-sounds needs a folder"},
      {{"--data-dir", ""}, 2, "--data-dir needs a folder"},
      {{"--script", good.string(), "--screenshots", ""}, 2, "--screenshots needs a folder"},
      {{"--script", good.string(), "--screenshots", (aFile / "shots").string()}, 2, "cannot make the screenshots folder"},
      {{"--script", good.string(), "--screenshots", "/proc/gasgiants-test/shots"}, 2, "cannot make the screenshots folder"},
      {{"--export-sounds", aFile.string()}, 2, "cannot make"},
      {{"--seed", "-1"}, 2, "--seed needs a whole number"},
      {{"--frames", "99999999999999999999"}, 2, "--frames needs a whole number"},
      {{"--script", bad.string()}, 2, "line 1: argument 1 of 'launch' must be"},
      {{"--script", saves.string(), "--data-dir", (aFile / "save").string()}, 1,
       "progress could not be saved before the application ended"},
      {{"--script", good.string()}, 0, "1 passed, 0 failed"},
      {{"--script", good.string(), "--ads", "bogus"}, 2, "--ads needs one of ready, slow, offline, flaky"},
      {{"--bogus"}, 2, "unknown option --bogus (gasgiants --help lists the options)"},
      // A FIFO would hold the game up for good; a huge script, its memory.
      {{"--script", fifo.string()}, 2, "it is not a regular file"},
      {{"--script", huge.string()}, 2, "it is longer than 1 MiB"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = runWith(c.args);
    const std::string shown = c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : "");
    EXPECT_EQ(outcome.status, c.status) << shown << "\n" << outcome.err;
    EXPECT_NE((outcome.err + outcome.out).find(c.says), std::string::npos) << shown << "\n" << outcome.err << outcome.out;
    // Each refusal is one line, the program's own.
    if (outcome.status == 2) {
      EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << shown << "\n" << outcome.err;
      EXPECT_EQ(outcome.err.rfind("gasgiants: ", 0), 0u) << shown << "\n" << outcome.err;
    }
  }
}

// Every `expect store` opens the save anew; a folder that cannot hold it is
// said once, and what could not be saved once more at the end, counted.
TEST(CommandLine, ACauseMetAtEveryReopenIsSaidOnce) {
  Scratch scratch;
  const fs::path aFile = scratch.path / "a-file";
  writeFile(aFile, "");
  std::string script;
  for (int i = 0; i < 100; ++i) script += "store SavedKey" + std::to_string(i) + " 1\nexpect store SavedKey0 1\n";
  const fs::path many = scratch.path / "reopens.gg";
  writeFile(many, script);
  const Outcome outcome = runWith({"--script", many.string(), "--data-dir", (aFile / "save").string()});
  EXPECT_EQ(outcome.status, 1);
  ASSERT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 2) << outcome.err;
  EXPECT_NE(outcome.err.find("could not save 100 value(s)"), std::string::npos) << outcome.err;
}

// A run in a child process of its own, for what a test process cannot be
// put through itself: a file-size limit, standard output on a full disk.
struct ChildRun {
  std::vector<std::string> args;
  long fileSizeLimit = -1;   // bytes; -1: none
  const char* out = nullptr; // what standard output goes to; nullptr: the test's error file
};

struct ChildOutcome {
  bool signalled;
  int status;
  std::string err;
};

ChildOutcome runInChild(const ChildRun& run, const fs::path& errFile) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(err, STDERR_FILENO);
    const int out = run.out ? open(run.out, O_WRONLY) : err;
    dup2(out, STDOUT_FILENO);
    if (run.fileSizeLimit >= 0) {
      const rlimit limit{rlim_t(run.fileSizeLimit), rlim_t(run.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<std::string> args = run.args;
    args.insert(args.begin(), "gasgiants");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int status = runApplication(int(args.size()), argv.data());
    std::fflush(nullptr);
    _exit(status);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFSIGNALED(status), WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileText(errFile)};
}

// A write that fails is a run that failed, said in one line, never a crash
// nor a success.
TEST(CommandLine, AFailedWriteFailsTheRun) {
  Scratch scratch;
  const fs::path many = scratch.path / "many.gg";
  std::string storing;
  for (int i = 0; i < 3000; ++i) storing += "store SavedKey" + std::to_string(i) + " " + std::to_string(i) + "\n";
  writeFile(many, storing);
  const fs::path good = scratch.path / "good.gg";
  writeFile(good, "launch\nexpect scene 0\n");
  const fs::path longName = scratch.path / "long-name.gg";
  writeFile(longName, "launch\nframes 1\nscreenshot " + std::string(255, 'n') + "\n");
  const std::string saves = (scratch.path / "saves").string();
  const std::string shots = (scratch.path / "shots").string();
  const std::string sounds = (scratch.path / "sounds").string();
  const struct {
    const char* name;
    ChildRun run;
    const char* says;
  } cases[] = {
      {"SaveOverAFileSizeLimit", {{"--script", many.string(), "--data-dir", saves}, 64 * 1024}, "could not save"},
      {"ExportOverAFileSizeLimit", {{"--export-sounds", sounds}, 16 * 1024}, "cannot write"},
      {"ReportToAFullDisk", {{"--script", good.string()}, -1, "/dev/full"}, "cannot write to standard output"},
      {"ScreenshotNameTooLong", {{"--script", longName.string(), "--screenshots", shots}}, "FAIL line 3"},
  };
  for (const auto& c : cases) {
    const ChildOutcome outcome = runInChild(c.run, scratch.path / "err.txt");
    EXPECT_FALSE(outcome.signalled) << c.name;
    EXPECT_EQ(outcome.status, 1) << c.name << "\n" << outcome.err;
    EXPECT_NE(outcome.err.find(c.says), std::string::npos) << c.name << "\n" << outcome.err;
  }
}

// A link planted in the export folder under a sound's name is replaced by
// the sound, and what it pointed at is left untouched.
TEST(ExportSounds, ReplacesALinkInsteadOfWritingThroughIt) {
  Scratch scratch;
  const fs::path dir = scratch.path / "sounds";
  fs::create_directories(dir);
  const fs::path target = scratch.path / "precious.txt";
  writeFile(target, "keep me");
  const fs::path first = dir / (soundCatalogue()[0].file + ".wav");
  fs::create_symlink(target, first);

  testing::internal::CaptureStdout();
  const int status = exportSounds(dir);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(fileText(target), "keep me");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(first)));
  EXPECT_EQ(fileText(first).substr(0, 4), "RIFF");
}

} // namespace
} // namespace gg
