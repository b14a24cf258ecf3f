#pragma once
// Where the game keeps its save file on a desktop or phone file system.
#include <filesystem>

namespace gg {

// The folder for the game's saved progress, following the XDG base directory
// rules: $XDG_DATA_HOME/gasgiants, else $HOME/.local/share/gasgiants. A
// variable that is unset, empty or not an absolute path is ignored. Returns an
// empty path when neither is usable; the caller then runs on a MemoryStore and
// says so on the engine diagnostics. The folder is not created here.
std::filesystem::path defaultDataDir();

} // namespace gg
