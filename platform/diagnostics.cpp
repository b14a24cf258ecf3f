#include "platform/diagnostics.h"

#include <cstdio>
#include <string>

namespace gg {

void diagnostic(std::string_view message) {
  // Texts from libraries (SQLite's integrity report, an exception's what())
  // may run over several lines; a diagnostic is always one.
  std::string line(message);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  std::fprintf(stderr, "gasgiants: %s\n", line.c_str());
}

} // namespace gg
