#pragma once
// A real, small, private file system for the save store's full-disk tests:
// a tmpfs of a few hundred kilobytes mounted in a mount namespace of a child
// process, so nothing outside the test ever sees it.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace gg::test {

// Fills the file system holding folder with one file until it refuses.
inline void fillUp(const std::filesystem::path& filler) {
  std::FILE* out = std::fopen(filler.c_str(), "wb");
  if (out == nullptr) return;
  const std::string block(4096, 'x');
  while (std::fwrite(block.data(), 1, block.size(), out) == block.size() && std::fflush(out) == 0) {
  }
  std::fclose(out);
}

// Runs body in a child process on a fresh file system of `bytes` mounted at
// the folder it is given. body returns what went wrong, empty when all held;
// the test fails with that text. Skips where the system lets no test mount
// (no privilege for a mount namespace).
inline void onSmallDisk(size_t bytes, const std::function<std::string(const std::filesystem::path& disk)>& body) {
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    close(channel[0]);
    std::string report;
    char folder[] = "/tmp/gg-small-disk-XXXXXX";
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mkdtemp(folder) == nullptr ||
        mount("tmpfs", folder, "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) != 0) {
      report = "SKIP no private mount here: " + std::string(std::strerror(errno));
    } else {
      report = body(folder);
      umount(folder);
    }
    rmdir(folder);
    (void)!write(channel[1], report.data(), report.size());
    _exit(0);
  }
  close(channel[1]);
  std::string report;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(channel[0], buffer, sizeof buffer)) > 0) report.append(buffer, size_t(got));
  close(channel[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child on the small disk did not end normally";
  if (report.rfind("SKIP ", 0) == 0) GTEST_SKIP() << report.substr(5);
  EXPECT_EQ(report, "");
}

} // namespace gg::test
