// Engine diagnostics as a terminal shows them: one line each, no raw control
// byte, a bounded length, and a cause said once.
#include "platform/diagnostics.h"

#include <gtest/gtest.h>

#include <string>

namespace gg {
namespace {

std::string said(const std::string& message) {
  testing::internal::CaptureStderr();
  diagnostic(message);
  return testing::internal::GetCapturedStderr();
}

TEST(Diagnostics, AreOneShortEscapedLineSaidOnce) {
  // Each message unique to this test, so no earlier line of the process hides it.
  const struct {
    std::string message;
    std::string shown;
  } cases[] = {
      {"key \"\x01\x1b[2J\" of test 1", "gasgiants: key \"\\x01\\x1b[2J\" of test 1\n"},
      {std::string("a zero \0 byte, test 2", 21), "gasgiants: a zero \\x00 byte, test 2\n"},
      {"report\nover\r\nlines\ttest 3", "gasgiants: report over  lines test 3\n"},
      {std::string(1000, 'k') + " test 4", "gasgiants: " + std::string(kLongestDiagnostic - 3, 'k') + "...\n"},
      // Cut short before a character of two bytes, never through it.
      {std::string(kLongestDiagnostic - 4, 'e') + "\xc3\xa9 test 5", "gasgiants: " + std::string(kLongestDiagnostic - 4, 'e') + "...\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(said(c.message), c.shown);
    EXPECT_EQ(said(c.message), "") << "said again";
  }
}

} // namespace
} // namespace gg
