#include "platform/diagnostics.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace gg {

namespace {

// What reaches the terminal: texts from libraries (SQLite's integrity
// report, an exception's what()) may run over several lines, and a key or a
// file name read from outside may hold any byte.
std::string printable(std::string_view message) {
  std::string line;
  for (const char c : message) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n' || c == '\r' || c == '\t') {
      line += ' ';
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", unsigned(byte));
      line += escaped;
    } else {
      line += c;
    }
  }
  if (line.size() > kLongestDiagnostic) {
    size_t cut = kLongestDiagnostic - 3;
    // Never half a character of UTF-8.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xc0) == 0x80) --cut;
    line.resize(cut);
    line += "...";
  }
  return line;
}

} // namespace

void diagnostic(std::string_view message) {
  const std::string line = printable(message);
  // The lines said so far this run; the sound threads may report too.
  static std::mutex guard;
  static std::set<std::string> said;
  const std::lock_guard lock(guard);
  if (!said.insert(line).second) return;
  std::fprintf(stderr, "gasgiants: %s\n", line.c_str());
}

} // namespace gg
