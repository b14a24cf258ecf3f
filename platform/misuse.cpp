/*
 * Prints the mistake and flushes it before abort(), which need not flush streams.
 */
#include "platform/misuse.h"

#include <cstdio>
#include <cstdlib>

namespace gg {

void misuse(const char* what) {
  std::fprintf(stderr, "gasgiants: %s\n", what);
  std::fflush(stderr);
  std::abort();
}

} // namespace gg
