// Where the save file lives, by the environment the game starts in.
#include "platform/sqlite/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace gg {
namespace {

// An unset variable and one set to an empty string are kept apart here, since the environment can
// hold either.
struct Environment {
  const char* name;
  std::optional<std::string> dataHome; // XDG_DATA_HOME; nullopt = unset
  std::optional<std::string> home;     // HOME; nullopt = unset
  std::string expected;                // empty = no usable folder
};

// An empty or relative XDG_DATA_HOME counts as unset, so HOME decides. HOME must itself be
// absolute, or the result is an empty path.
const Environment kEnvironments[] = {
    {"DataHomeWins", "/data/alex", "/home/alex", "/data/alex/gasgiants"},
    {"DataHomeUnset", std::nullopt, "/home/alex", "/home/alex/.local/share/gasgiants"},
    {"DataHomeEmpty", "", "/home/alex", "/home/alex/.local/share/gasgiants"},
    {"DataHomeRelativeIsIgnored", "data/alex", "/home/alex", "/home/alex/.local/share/gasgiants"},
    {"DataHomeWithoutHome", "/data/alex", std::nullopt, "/data/alex/gasgiants"},
    {"NeitherSet", std::nullopt, std::nullopt, ""},
    {"HomeEmpty", std::nullopt, "", ""},
    {"HomeRelative", "", "alex", ""},
};

void setOrUnset(const char* variable, const std::optional<std::string>& value) {
  if (value) {
    // The 1 lets setenv replace a value that is already there; with 0 an inherited value would
    // stay and the case would test the wrong environment.
    setenv(variable, value->c_str(), 1);
  } else {
    unsetenv(variable);
  }
}

std::optional<std::string> current(const char* variable) {
  // The text is copied at once, because a later setenv or unsetenv may invalidate the pointer from
  // getenv.
  const char* value = std::getenv(variable);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

class DefaultDataDir : public testing::TestWithParam<Environment> {
protected:
  // The environment belongs to the whole process, so it is saved before a case changes it and put
  // back in TearDown.
  void SetUp() override {
    savedDataHome_ = current("XDG_DATA_HOME");
    savedHome_ = current("HOME");
  }
  void TearDown() override {
    setOrUnset("XDG_DATA_HOME", savedDataHome_);
    setOrUnset("HOME", savedHome_);
  }

private:
  std::optional<std::string> savedDataHome_;
  std::optional<std::string> savedHome_;
};

TEST_P(DefaultDataDir, FollowsTheEnvironment) {
  setOrUnset("XDG_DATA_HOME", GetParam().dataHome);
  setOrUnset("HOME", GetParam().home);
  EXPECT_EQ(defaultDataDir().string(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Xdg, DefaultDataDir, testing::ValuesIn(kEnvironments),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace gg
