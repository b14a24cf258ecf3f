#pragma once
// Engine diagnostics: messages about the platform itself (a bad save file, a
// missing audio device). Kept apart from the game log, which holds only the
// game's own lines.
#include <string_view>

namespace gg {

// Writes one line "gasgiants: <message>" to standard error: line breaks
// become spaces, other control bytes are escaped as \xNN, and a message over
// kLongestDiagnostic bytes is cut short with "...". A line already written in
// this run is not written again, so a cause met over and over (a save folder
// that every launch of a script finds unusable) is said once.
void diagnostic(std::string_view message);

// The most bytes a diagnostic's message keeps.
inline constexpr size_t kLongestDiagnostic = 400;

} // namespace gg
