#pragma once
// `gasgiants --export-sounds DIR`: writes every sound of the game as a WAV
// file, so a person can listen to the whole set.
#include <filesystem>

namespace gg {

// Writes one 16-bit mono 48 kHz WAV per sound into `dir` (made if missing),
// named after the sound. Returns 0; 2 after a diagnostic when the folder
// cannot be made, 1 when a file cannot be written. A link in the folder with
// a sound's name is replaced by the file, never followed.
int exportSounds(const std::filesystem::path& dir);

} // namespace gg
