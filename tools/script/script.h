#pragma once
// The script language of the headless driver: one command a line, '#' starts
// a comment, blank lines are ignored, "quoted text" is one word.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gg::script {

struct Verb;

struct Command {
  int line = 0;          // 1-based line number in the script
  std::string source;    // the line as written, without its comment
  std::string verb{};
  std::vector<std::string> args{};
  const Verb* what = nullptr; // the verb's row, which the words were checked against

  // Argument i read as its verb's row declared it; only valid for a checked
  // command.
  int64_t integer(size_t i) const;
  double real(size_t i) const;
  bool yes(size_t i) const { return args[i] == "true"; }
};

struct ParseError {
  int line = 0;
  std::string message;
};

// Every command of the script, checked against its verb (word counts,
// numbers and their ranges, names); or the first line that is malformed.
std::variant<std::vector<Command>, ParseError> parse(std::string_view text);

} // namespace gg::script
