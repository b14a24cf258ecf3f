// The start-up floor: the least an SDL2 + OpenGL program does before its
// first frame is on screen. Opens a window of the game window's size, clears it once, presents, exits,
// and tells its phases on descriptor 3 (see app/start_phases.h); it has no
// renderer and no session, so those phases end with the context.
#include <SDL2/SDL.h>

#include "app/start_phases.h"

int main(int, char**) {
  using gg::StartClock;
  const auto begun = StartClock::now();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_Window* shown = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!shown) return 1;
  const auto windowOpen = StartClock::now();
  SDL_GLContext context = SDL_GL_CreateContext(shown);
  if (!context) return 1;
  const auto contextMade = StartClock::now();
  using ClearColor = void (*)(float, float, float, float);
  using Clear = void (*)(unsigned);
  using Finish = void (*)();
  reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"))(0.36f, 0.78f, 0.96f, 1.0f);
  reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"))(0x4000); // colour buffer
  SDL_GL_SwapWindow(shown);
  reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"))();
  gg::tellPhases(3, {{"main", begun}, {"window", windowOpen}, {"context", contextMade}, {"renderer", contextMade},
                    {"session", contextMade}, {"frame", StartClock::now()}});
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(shown);
  SDL_Quit();
  return 0;
}
