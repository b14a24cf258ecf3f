#include "tools/script/script.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>

namespace gg::script {

namespace {

// Splits a line into words; a word in double quotes may hold spaces, \" and \\.
// Returns nothing when a quote is left open.
std::optional<std::vector<std::string>> split(std::string_view line) {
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
    if (line[i] == '\\' && quoted) {
      ++i;
      continue;
    }
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == '#' && !quoted) return line.substr(0, i);
  }
  return line;
}

bool isInteger(const std::string& word) {
  long long value;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

bool isNumber(const std::string& word) {
  if (word.empty()) return false;
  char* end = nullptr;
  std::strtod(word.c_str(), &end);
  return end == word.c_str() + word.size();
}

bool isBool(const std::string& word) { return word == "true" || word == "false"; }

enum Arg { Word, Int, Num, Bool, Answer, Result };

struct Shape {
  std::string_view verb;
  std::vector<Arg> args;
  int optional = 0; // how many of the trailing args may be left out
};

// The expectation verbs take one more word than their own: `expect active P true`.
const std::vector<Shape>& shapes() {
  static const std::vector<Shape> table = {
      {"seed", {Int}},
      {"store", {Word, Int}},
      {"frame-time", {Num}},
      {"launch", {Int}, 1},
      {"set-static", {Word, Int}},
      {"advance", {Num}},
      {"frames", {Int}},
      {"press", {Word}},
      {"call", {Word, Word, Word}, 1},
      {"pointer", {Num, Num}},
      {"trigger-enter", {Word, Word}},
      {"trigger-exit", {Word, Word}},
      {"ad", {Word, Answer}},
      {"ad-result", {Result}},
      {"ad-close", {}},
      {"screenshot", {Word}},
      {"list", {}},
      {"dump", {Word}},
      {"expect scene", {Int}},
      {"expect active", {Word, Bool}},
      {"expect text", {Word, Word}},
      {"expect interactable", {Word, Bool}},
      {"expect slider", {Word, Num}},
      {"expect static", {Word, Int}},
      {"expect store", {Word, Int}},
      {"expect timescale", {Num}},
      {"expect fixed-step", {Num}},
      {"expect log", {Word}},
      {"expect no-log", {Word}},
      {"expect plays", {Word, Int}},
      {"expect ad-shown", {Word, Int}},
      {"expect ad-asked", {Word, Int}},
      {"expect ad-init", {Int}},
      {"expect quit", {}},
  };
  return table;
}

const char* describe(Arg arg) {
  switch (arg) {
  case Word: return "a word";
  case Int: return "a whole number";
  case Num: return "a number";
  case Bool: return "true or false";
  case Answer: return "ready, not-ready, no-content or not-showable";
  case Result: return "finished, skipped or failed";
  }
  return "";
}

bool fits(Arg arg, const std::string& word) {
  switch (arg) {
  case Word: return true;
  case Int: return isInteger(word);
  case Num: return isNumber(word);
  case Bool: return isBool(word);
  case Answer: return word == "ready" || word == "not-ready" || word == "no-content" || word == "not-showable";
  case Result: return word == "finished" || word == "skipped" || word == "failed";
  }
  return false;
}

} // namespace

std::variant<std::vector<Command>, ParseError> parse(std::string_view text) {
  std::vector<Command> commands;
  int lineNumber = 0;
  bool launched = false;
  size_t at = 0;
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

    Command command{.line = lineNumber, .source = std::string(line)};
    size_t first = 1;
    command.verb = (*words)[0];
    if (command.verb == "expect") {
      if (words->size() < 2) return ParseError{lineNumber, "expect needs what to check"};
      command.verb += " " + (*words)[1];
      first = 2;
    }
    command.args.assign(words->begin() + long(first), words->end());

    const Shape* shape = nullptr;
    for (const Shape& candidate : shapes())
      if (candidate.verb == command.verb) shape = &candidate;
    if (!shape) return ParseError{lineNumber, "unknown command '" + command.verb + "'"};
    const size_t most = shape->args.size();
    const size_t least = most - size_t(shape->optional);
    if (command.args.size() < least || command.args.size() > most)
      return ParseError{lineNumber, "'" + command.verb + "' takes " +
                                        (least == most ? std::to_string(most)
                                                       : std::to_string(least) + " to " + std::to_string(most)) +
                                        " argument(s)"};
    for (size_t i = 0; i < command.args.size(); ++i)
      if (!fits(shape->args[i], command.args[i]))
        return ParseError{lineNumber, "argument " + std::to_string(i + 1) + " of '" + command.verb + "' must be " +
                                          describe(shape->args[i])};
    if (command.verb == "seed" && launched)
      return ParseError{lineNumber, "seed goes before launch"};
    if (command.verb == "launch") {
      launched = true;
      if (!command.args.empty() && (std::stoi(command.args[0]) < 0 || std::stoi(command.args[0]) > 5))
        return ParseError{lineNumber, "launch takes a build index from 0 to 5"};
    }
    if (command.verb == "frame-time" && std::strtod(command.args[0].c_str(), nullptr) <= 0.0)
      return ParseError{lineNumber, "frame-time must be positive"};
    commands.push_back(std::move(command));
  }
  return commands;
}

} // namespace gg::script
