/*
 * Turns script text into commands in one pass, line by line: the comment is cut, the ends trimmed,
 * the words split, the verb looked up in the verb table and its arguments checked against that
 * row. The first line to fail a step ends the parse, so a caller gets the full list or one error,
 * and no command runs from a malformed script. The number readers at the end do no checking of
 * their own and lean on the checks made here.
 */
#include "tools/script/script.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "tools/script/verbs.h"

namespace gg::script {

namespace {

// Splits a line into words; a word in double quotes may hold spaces, \" and \\.
// Returns nothing when a quote is left open.
std::optional<std::vector<std::string>> split(std::string_view line) {
  // A quote opens a quoted word only at the start of a word, and its closing quote ends the word
  // at once: "a b"c gives the two words a b and c, and "" gives an empty word.
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // Whatever follows the backslash is taken as it stands, so \n gives the letter n. A
        // backslash at the very end of the line is kept as text, and the quote is then reported as
        // open.
        if (c == '\\' && i < line.size()) {
          word += line[i++];
          continue;
        }
        word += c;
      }
      if (!closed) return std::nullopt;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

// The line without its comment; a '#' inside quotes is text.
std::string_view stripComment(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    // Skipping the escaped character keeps \" from ending the quoted state; otherwise "a\"#b"
    // would be cut at its '#'.
    if (line[i] == '\\' && quoted) {
      ++i;
      continue;
    }
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == '#' && !quoted) return line.substr(0, i);
  }
  return line;
}

// The row of a verb, or nullptr for an unknown one.
const Verb* findVerb(std::string_view name) {
  for (const Verb& verb : verbs())
    if (verb.name == name) return &verb;
  return nullptr;
}

// Why the words do not fit the verb's row; empty when they do.
std::string misfit(const Command& command, const Verb& verb) {
  // Counts the arguments before the first optional one, so a row must put its optional arguments
  // last. For `call`, with two words and an optional third, least is 2 and most is 3.
  size_t least = 0;
  while (least < verb.args.size() && !verb.args[least].optional) ++least;
  const size_t most = verb.args.size();
  if (command.args.size() < least || command.args.size() > most)
    return "'" + command.verb + "' takes " +
           (least == most ? std::to_string(most) : std::to_string(least) + " to " + std::to_string(most)) +
           " argument(s)";
  for (size_t i = 0; i < command.args.size(); ++i)
    if (!verb.args[i].fits(command.args[i]))
      return "argument " + std::to_string(i + 1) + " of '" + command.verb + "' must be " + verb.args[i].describe();
  return "";
}

} // namespace

std::variant<std::vector<Command>, ParseError> parse(std::string_view text) {
  std::vector<Command> commands;
  int lineNumber = 0;
  bool launched = false;
  size_t at = 0;
  // With <= the loop also visits the empty line after a final newline, which is skipped like any
  // blank line. On the last line end is text.size(), so at passes it and the loop stops.
  while (at <= text.size()) {
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string_view raw = text.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string_view line = stripComment(raw);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    auto words = split(line);
    if (!words) return ParseError{lineNumber, "a quote is not closed"};
    if (words->empty()) continue;

    Command command;
    command.line = lineNumber;
    command.source = std::string(line);
    size_t first = 1;
    command.verb = (*words)[0];
    // An expectation's name is two words: `expect active P true` becomes the verb "expect active"
    // with the arguments P and true.
    if (command.verb == "expect") {
      if (words->size() < 2) return ParseError{lineNumber, "expect needs what to check"};
      command.verb += " " + (*words)[1];
      first = 2;
    }
    command.args.assign(words->begin() + long(first), words->end());

    command.what = findVerb(command.verb);
    if (!command.what) return ParseError{lineNumber, "unknown command '" + command.verb + "'"};
    if (std::string why = misfit(command, *command.what); !why.empty()) return ParseError{lineNumber, why};
    if (command.verb == "seed" && launched) return ParseError{lineNumber, "seed goes before launch"};
    if (command.verb == "launch") launched = true;
    commands.push_back(std::move(command));
  }
  return commands;
}

// A word that is not a number would silently read as 0, since from_chars then leaves value alone.
int64_t Command::integer(size_t i) const {
  int64_t value = 0;
  std::from_chars(args[i].data(), args[i].data() + args[i].size(), value);
  return value;
}

double Command::real(size_t i) const {
  double value = 0;
  std::from_chars(args[i].data(), args[i].data() + args[i].size(), value);
  return value;
}

} // namespace gg::script
