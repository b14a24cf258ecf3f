#include "platform/diagnostics.h"

#include <cstdio>

namespace gg {

void diagnostic(std::string_view message) {
  std::fprintf(stderr, "gasgiants: %.*s\n", int(message.size()), message.data());
}

} // namespace gg
