#include "platform/sdl_audio/quiet_alsa.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

namespace gg {

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)

namespace {

// ALSA's error handler, as its header declares it; this one drops the line.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
void dropAlsaLine(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void quietAlsa() {
  // The same library SDL opens by name, so the handler is the one its calls
  // meet. It stays loaded, as the handler must: SDL may look again after an
  // unplugging.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return; // no ALSA, nothing of it to print
  using SetHandler = int (*)(AlsaErrorHandler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&dropAlsaLine);
}

#else

void quietAlsa() {}

#endif

} // namespace gg
