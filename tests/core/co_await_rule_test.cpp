// GCC 12 drops a coroutine's whole body when co_await stands in the condition
// of an if, a while or a switch. These tests keep every source of the game
// free of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace gg {
namespace {

// The text with comments and string and character literals blanked out,
// line breaks kept, so that positions still give line numbers.
std::string codeOnly(std::string_view text) {
  // The copy keeps its length throughout: characters are overwritten, never erased, so an offset
  // in the result is the same offset in the source.
  std::string code(text);
  size_t i = 0;
  // The range is half open and clamped to the text, so callers may pass an end beyond it, as
  // happens with an unterminated literal.
  auto blank = [&](size_t from, size_t to) {
    for (size_t k = from; k < to && k < code.size(); ++k)
      if (code[k] != '\n') code[k] = ' ';
  };
  // Each branch consumes a whole comment or literal before moving on. That is why // inside a
  // string does not start a comment, and a quote inside a comment does not open a string.
  while (i < code.size()) {
    if (code.compare(i, 2, "//") == 0) {
      const size_t end = code.find('\n', i);
      blank(i, end == std::string::npos ? code.size() : end);
      i = end == std::string::npos ? code.size() : end;
    } else if (code.compare(i, 2, "/*") == 0) {
      const size_t end = code.find("*/", i + 2);
      const size_t stop = end == std::string::npos ? code.size() : end + 2;
      blank(i, stop);
      i = stop;
    } else if (code.compare(i, 2, "R\"") == 0 && (i == 0 || !std::isalnum(static_cast<unsigned char>(code[i - 1])))) {
      // Whatever stands between the quote and the parenthesis is the delimiter and must be
      // repeated at the end: R"x(a)x" is closed only by )x", so quotes and parentheses within it
      // are passed over.
      const size_t open = code.find('(', i + 2);
      if (open == std::string::npos) break;
      const std::string close = ")" + code.substr(i + 2, open - i - 2) + "\"";
      const size_t end = code.find(close, open);
      const size_t stop = end == std::string::npos ? code.size() : end + close.size();
      blank(i, stop);
      i = stop;
    } else if (code[i] == '"' || (code[i] == '\'' && (i == 0 || !std::isxdigit(static_cast<unsigned char>(code[i - 1]))))) {
      // A quote after a hex digit is a digit separator (1'000), not a literal.
      const char quote = code[i];
      // A backslash skips the character after it, so an escaped quote does not end the literal. An
      // unescaped line break does end it, which keeps a stray quote from blanking the lines below.
      size_t k = i + 1;
      while (k < code.size() && code[k] != quote && code[k] != '\n') k += code[k] == '\\' ? 2 : 1;
      blank(i, k + 1);
      i = k + 1;
    } else {
      ++i;
    }
  }
  return code;
}

// The cast matters: isalnum is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
bool identifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The line numbers of every if, while or switch whose condition holds a
// co_await.
std::vector<int> coAwaitInConditions(std::string_view text) {
  const std::string code = codeOnly(text);
  std::vector<int> lines;
  for (std::string_view keyword : {"if", "while", "switch"}) {
    for (size_t at = code.find(keyword); at != std::string::npos; at = code.find(keyword, at + 1)) {
      const size_t after = at + keyword.size();
      // Both neighbours are checked so that only the whole word counts: the "if" inside verify or
      // elif is passed over.
      if ((at > 0 && identifierChar(code[at - 1])) || (after < code.size() && identifierChar(code[after]))) continue;
      size_t open = code.find_first_not_of(" \t\n", after);
      if (keyword == "if" && open != std::string::npos && code.compare(open, 9, "constexpr") == 0)
        open = code.find_first_not_of(" \t\n", open + 9);
      if (open == std::string::npos || code[open] != '(') continue;
      // Depth becomes 1 on the opening parenthesis and returns to 0 on its partner, so nested
      // calls stay inside the condition. In while (!(co_await ready(id))) it climbs to 3 before
      // falling back. If no partner exists, the rest of the text is taken as the condition.
      int depth = 0;
      size_t close = open;
      for (; close < code.size(); ++close) {
        depth += code[close] == '(' ? 1 : code[close] == ')' ? -1 : 0;
        if (depth == 0) break;
      }
      const std::string_view condition = std::string_view(code).substr(open, close - open);
      // The line reported is that of the keyword, one plus the line breaks before it, even when
      // the co_await stands on a later line of the condition.
      if (condition.find("co_await") != std::string_view::npos)
        lines.push_back(1 + int(std::count(code.begin(), code.begin() + long(at), '\n')));
    }
  }
  // Matches were gathered keyword by keyword, so they need sorting to come out in source order.
  std::sort(lines.begin(), lines.end());
  return lines;
}

struct Sample {
  const char* name;
  const char* code;
  std::vector<int> lines;
};

TEST(CoAwaitRule, TheScanFindsAwaitsInConditionsAndOnlyThere) {
  const Sample samples[] = {
      {"if", "if (co_await ready()) show();", {1}},
      {"if without a space", "if(!co_await ready()) return;", {1}},
      {"else if", "if (a) x();\nelse if (b && co_await ready()) y();", {2}},
      {"if constexpr", "if constexpr (co_await f()) {}", {1}},
      {"while", "x();\nwhile (!(co_await ready(id)))\n  co_await wait(0.25);", {2}},
      {"do while", "do { co_await wait(1); } while (co_await more());", {1}},
      {"switch", "switch (co_await pick()) { case 1: break; }", {1}},
      {"condition over lines", "if (a &&\n    co_await ready())\n  go();", {1}},
      {"awaited into a local first", "const bool ok = co_await ready();\nif (ok) show();", {}},
      {"await in the body", "while (!ready()) co_await wait(0.25);", {}},
      {"for", "for (int i = 0; i < 3; ++i) co_await wait(1);", {}},
      {"in a comment", "// never write if (co_await x)\n/* while (co_await y) */", {}},
      {"in a string", "log(\"if (co_await x)\"); auto s = R\"(while (co_await y))\";", {}},
      {"a longer name", "verify (co_await x); elif (co_await y);", {}},
      {"digit separators", "wait(1'000); if (co_await x) {}", {1}},
  };
  for (const Sample& sample : samples) EXPECT_EQ(coAwaitInConditions(sample.code), sample.lines) << sample.name;
}

TEST(CoAwaitRule, NoSourceOfTheGameAwaitsInAConditionOfIfWhileOrSwitch) {
  namespace fs = std::filesystem;
  const fs::path root = GG_SOURCE_DIR;
  std::vector<std::string> found;
  int scanned = 0;
  // Only these folders are scanned; a new top-level folder is not covered until it is added here.
  // This file lies under tests too, and its own samples go unreported because they are string
  // literals, which codeOnly blanks.
  for (const char* folder : {"app", "platform", "shell", "race", "select", "prank", "soundboard", "credits", "tools",
                             "tests", "bench"}) {
    // Iterating over a folder that does not exist would throw, so it is skipped.
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      std::ifstream file(entry.path());
      std::stringstream text;
      text << file.rdbuf();
      ++scanned;
      for (int line : coAwaitInConditions(text.str()))
        found.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(line));
    }
  }
  // Without this check a wrong root would scan nothing, find nothing and pass.
  EXPECT_GT(scanned, 50) << "the sources were not found under " << root;
  EXPECT_TRUE(found.empty()) << "co_await in a condition; await into a local first:\n"
                             << ::testing::PrintToString(found);
}

} // namespace
} // namespace gg
