#pragma once
// The script language of the headless driver: one command a line, '#' starts
// a comment, blank lines are ignored, "quoted text" is one word.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gg::script {

struct Command {
  int line = 0;          // 1-based line number in the script
  std::string source;    // the line as written, without its comment
  std::string verb;
  std::vector<std::string> args;
};

struct ParseError {
  int line = 0;
  std::string message;
};

// Every command of the script, checked for shape (verbs, word counts,
// numbers); or the first line that is malformed.
std::variant<std::vector<Command>, ParseError> parse(std::string_view text);

} // namespace gg::script
