/*
 * Tests one word of a script command against the rule held in an Arg, and puts that rule into
 * words for a refusal message. The functions at the end build an Arg of one kind each, filling
 * just the fields that kind reads. fits and describe both switch on the kind, so a new kind needs
 * a case in each.
 */
#include "tools/script/arg.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace gg::script {

namespace {

// Ten significant digits and no trailing zeros: 86400 stays 86400, where std::to_string would give
// 86400.000000.
std::string shown(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  return buffer;
}

} // namespace

bool Arg::fits(const std::string& word) const {
  const char* first = word.data();
  const char* last = word.data() + word.size();
  switch (kind) {
  case Word: return true;
  case Key:
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and count
    // as below 0x20. An empty key passes.
    for (const char c : word)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
  case FileName:
    return !word.empty() && word != "." && word != ".." && word.find('/') == std::string::npos &&
           word.find('\\') == std::string::npos && word.find('\0') == std::string::npos;
  case Int: {
    int64_t value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    // The whole word must be used up, so 12x fails with end at the x; a number too big for int64_t
    // fails through error.
    return error == std::errc() && end == last && value >= leastInt && value <= mostInt;
  }
  case Num: {
    double value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    // from_chars also reads inf and nan, which isfinite turns away.
    return error == std::errc() && end == last && std::isfinite(value) && value >= least && value <= most;
  }
  case Choice:
    for (std::string_view choice : choices)
      if (word == choice) return true;
    return false;
  }
  return false;
}

std::string Arg::describe() const {
  switch (kind) {
  case Word: return "a word";
  case Key: return "a key without control bytes";
  case FileName: return "a plain file name (no folder, not . or ..)";
  case Int: return "a whole number from " + std::to_string(leastInt) + " to " + std::to_string(mostInt);
  case Num:
    if (least == std::numeric_limits<double>::lowest() && most == std::numeric_limits<double>::max())
      return "a finite number";
    return "a number from " + shown(least) + " to " + shown(most);
  case Choice: {
    std::string text;
    // Three choices read "a, b or c", two read "a or b".
    for (size_t i = 0; i < choices.size(); ++i)
      text += std::string(i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + std::string(choices[i]);
    return text;
  }
  }
  return "";
}

Arg word() { return {}; }

Arg key() {
  Arg arg;
  arg.kind = Arg::Key;
  return arg;
}

Arg fileName() {
  Arg arg;
  arg.kind = Arg::FileName;
  return arg;
}

Arg whole(int64_t least, int64_t most) {
  Arg arg;
  arg.kind = Arg::Int;
  arg.leastInt = least;
  arg.mostInt = most;
  return arg;
}

Arg real(double least, double most) {
  Arg arg;
  arg.kind = Arg::Num;
  arg.least = least;
  arg.most = most;
  return arg;
}

// The views do not own their text, so it must outlive the Arg, as string literals do.
Arg oneOf(std::vector<std::string_view> choices) {
  Arg arg;
  arg.kind = Arg::Choice;
  arg.choices = std::move(choices);
  return arg;
}

Arg optional(Arg arg) {
  arg.optional = true;
  return arg;
}

} // namespace gg::script
