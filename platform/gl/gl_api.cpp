/*
 * Defines the OpenGL function pointers, null at first, and fills them through the caller's lookup.
 * Required functions come first, and one that is missing ends the loading; optional ones may stay
 * null.
 */
#include "platform/gl/gl_api.h"

#include <string>

#include "platform/diagnostics.h"

namespace gg::gl {

#define GG_GL_DEFINE(type, name) type name = nullptr;
GG_GL_FUNCTIONS(GG_GL_DEFINE)
GG_GL_OPTIONAL_FUNCTIONS(GG_GL_DEFINE)
#undef GG_GL_DEFINE

bool load(void* (*lookup)(const char* name)) {
// The name is joined from its parts: for Clear, lookup gets "glClear", and the result is cast to
// PFNGLCLEARPROC.
#define GG_GL_LOAD(type, name)                                                                      \
  name = reinterpret_cast<type>(lookup("gl" #name));                                                \
  if (!name) {                                                                                      \
    diagnostic(std::string("the graphics driver has no gl" #name "; OpenGL 3.3 or GLES 3.0 is needed")); \
    return false;                                                                                   \
  }
  GG_GL_FUNCTIONS(GG_GL_LOAD)
#undef GG_GL_LOAD
#define GG_GL_LOAD_OPTIONAL(type, name) name = reinterpret_cast<type>(lookup("gl" #name));
  GG_GL_OPTIONAL_FUNCTIONS(GG_GL_LOAD_OPTIONAL)
#undef GG_GL_LOAD_OPTIONAL
  return true;
}

} // namespace gg::gl
