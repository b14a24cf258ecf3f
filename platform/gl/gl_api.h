/*
 * Declares a global pointer for each OpenGL function in use, named without its gl prefix, so
 * gl::Clear(mask) reads like a plain call but goes through the pointer. Two lists of type and name
 * drive everything: they are expanded here to declare the pointers, and in gl_api.cpp to define
 * them as null and to look them up. load() must return true before the renderer calls through
 * them, since until then they are null. Some platforms give out function addresses only while a
 * context is current, so load() belongs after the context is made.
 */
#pragma once
// The OpenGL 3.3 core / OpenGL ES 3.0 functions the renderer uses, loaded at
// run time through the windowing library, so the same code runs on a desktop
// driver and on a phone's GLES driver without linking either.
#include <GL/glcorearb.h>

namespace gg::gl {

// Each entry pairs a pointer type from glcorearb.h with the function's name less its gl prefix;
// adding a function takes one entry and nothing else. The type must belong to the name: load()
// casts whatever address it gets, so a mismatch compiles and goes wrong only at the call. An entry
// here is required, so a function that GLES 3.0 or WebGL lacks would make load() fail there and
// belongs in the optional list. The order is the order of lookup, and so decides which missing
// function is named. Every line but the last needs its backslash.
#define GG_GL_FUNCTIONS(X)                                                                          \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                                                \
  X(PFNGLCLEARPROC, Clear)                                                                          \
  X(PFNGLVIEWPORTPROC, Viewport)                                                                    \
  X(PFNGLENABLEPROC, Enable)                                                                        \
  X(PFNGLDISABLEPROC, Disable)                                                                      \
  X(PFNGLBLENDFUNCPROC, BlendFunc)                                                                  \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                                  \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                                                  \
  X(PFNGLCULLFACEPROC, CullFace)                                                                    \
  X(PFNGLGETSTRINGPROC, GetString)                                                                  \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                              \
  X(PFNGLGETERRORPROC, GetError)                                                                    \
  X(PFNGLREADPIXELSPROC, ReadPixels)                                                                \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                              \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                          \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                \
  X(PFNGLBUFFERDATAPROC, BufferData)                                                                \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                                          \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                      \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                      \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                      \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                              \
  X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                                              \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                                          \
  X(PFNGLDRAWARRAYSINSTANCEDPROC, DrawArraysInstanced)                                              \
  X(PFNGLCREATESHADERPROC, CreateShader)                                                            \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                            \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                                                          \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                              \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                    \
  X(PFNGLDELETESHADERPROC, DeleteShader)                                                            \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                          \
  X(PFNGLATTACHSHADERPROC, AttachShader)                                                            \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                              \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                            \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                  \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                          \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                  \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                                                  \
  X(PFNGLUNIFORM2FVPROC, Uniform2fv)                                                                \
  X(PFNGLUNIFORM3FVPROC, Uniform3fv)                                                                \
  X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                                                \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                                    \
  X(PFNGLGENTEXTURESPROC, GenTextures)                                                              \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                        \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                                                              \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                          \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                          \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                                      \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                                      \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                                \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                        \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                                      \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                                      \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                                    \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                              \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                                    \
  X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample)                        \
  X(PFNGLFLUSHPROC, Flush)                                                                          \
  X(PFNGLFINISHPROC, Finish)

// Functions a driver may lack (OpenGL 3.3 has them only as an extension,
// WebGL not at all); nullptr where it does.
#define GG_GL_OPTIONAL_FUNCTIONS(X)                                                                 \
  X(PFNGLGETPROGRAMBINARYPROC, GetProgramBinary)                                                    \
  X(PFNGLPROGRAMBINARYPROC, ProgramBinary)                                                          \
  X(PFNGLPROGRAMPARAMETERIPROC, ProgramParameteri)

// X(PFNGLCLEARPROC, Clear) becomes "extern PFNGLCLEARPROC Clear;" here. The extern matters:
// without it every source file that includes this header would define its own Clear, and the
// program would not link. The single definition is in gl_api.cpp, made from the same lists, so the
// declared and defined types cannot drift apart. All files therefore share one set of pointers,
// and one successful load() serves them all.
#define GG_GL_DECLARE(type, name) extern type name;
// Required and optional functions are declared alike, so the compiler cannot tell a caller which
// may be null. Test GetProgramBinary, ProgramBinary and ProgramParameteri before calling them,
// even after load() has returned true; each is looked up by itself, so finding one says nothing
// about the others. The helper macro is undefined right after use, but the two lists must stay
// defined, because gl_api.cpp expands them again.
GG_GL_FUNCTIONS(GG_GL_DECLARE)
GG_GL_OPTIONAL_FUNCTIONS(GG_GL_DECLARE)
#undef GG_GL_DECLARE

// Looks every function up with `lookup` (the windowing library's). False,
// with one diagnostic naming the first missing function, when the driver
// lacks one.
bool load(void* (*lookup)(const char* name));

} // namespace gg::gl
