#pragma once
// Engine diagnostics: messages about the platform itself (a bad save file, a
// missing audio device). Kept apart from the game log, which holds only the
// game's own lines.
#include <string_view>

namespace gg {

// Writes one line "gasgiants: <message>" to standard error.
void diagnostic(std::string_view message);

} // namespace gg
