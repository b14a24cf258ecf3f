#pragma once
// `gasgiants --export-sounds DIR`: writes every sound of the game as a WAV
// file, so a person can listen to the whole set.
#include <filesystem>

namespace gg {

// Writes one 16-bit mono 48 kHz WAV per sound into `dir` (made if missing),
// named after the sound. Returns 0, or 1 after a diagnostic when a file
// cannot be written.
int exportSounds(const std::filesystem::path& dir);

} // namespace gg
