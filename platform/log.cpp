/*
 * Records lines and warnings in one list through write(), which also echoes them to stderr when
 * echo is on.
 */
#include "platform/log.h"

#include <cstdio>

namespace gg {

void Log::line(std::string_view text) { write(false, text); }

void Log::warning(std::string_view text) { write(true, text); }

bool Log::contains(std::string_view text) const {
  // Only a whole entry matches, not a part of one.
  for (const Entry& entry : entries_)
    if (entry.text == text) return true;
  return false;
}

void Log::write(bool warning, std::string_view text) {
  entries_.push_back(Entry{warning, std::string(text)});
  if (!echo_) return;
  // A string_view need not end in a null, so its length is passed as the precision.
  std::fprintf(stderr, "%s%.*s\n", warning ? "warning: " : "", int(text.size()), text.data());
}

} // namespace gg
