// The script shown in the README is a real script of the suite, word for word,
// so the example a newcomer copies is one that passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gg {
namespace {

std::string readText(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(ReadmeExample, IsAScriptOfTheSuiteWordForWord) {
  const std::filesystem::path root = GG_SOURCE_DIR;
  const std::string readme = readText(root / "README.md");
  const std::string lead = "Example (`";
  const size_t named = readme.find(lead);
  ASSERT_NE(named, std::string::npos) << "the README names no example script";
  const size_t nameEnd = readme.find('`', named + lead.size());
  const std::string name = readme.substr(named + lead.size(), nameEnd - named - lead.size());
  EXPECT_TRUE(name.starts_with("tests/scripts/") && name.ends_with(".gg")) << name;

  const size_t open = readme.find("```\n", nameEnd);
  ASSERT_NE(open, std::string::npos);
  const size_t close = readme.find("```", open + 4);
  ASSERT_NE(close, std::string::npos);
  EXPECT_EQ(readme.substr(open + 4, close - open - 4), readText(root / name));
}

} // namespace
} // namespace gg
