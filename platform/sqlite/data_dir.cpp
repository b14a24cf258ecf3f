#include "platform/sqlite/data_dir.h"

#include <cstdlib>
#include <optional>

namespace gg {

namespace {

// The value of an environment variable that names an absolute folder. A
// relative one is ignored, as the XDG rules ask, so the save never lands in
// whatever the working directory happens to be.
std::optional<std::filesystem::path> absoluteFolderFrom(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || *value == '\0') {
    return std::nullopt;
  }
  std::filesystem::path folder(value);
  if (!folder.is_absolute()) {
    return std::nullopt;
  }
  return folder;
}

} // namespace

std::filesystem::path defaultDataDir() {
  if (auto dataHome = absoluteFolderFrom("XDG_DATA_HOME")) {
    return *dataHome / "gasgiants";
  }
  if (auto home = absoluteFolderFrom("HOME")) {
    return *home / ".local" / "share" / "gasgiants";
  }
  return {};
}

} // namespace gg
