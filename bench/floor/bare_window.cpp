// The start-up floor: the least an SDL2 + OpenGL program does before its
// first frame is on screen. Opens a window, clears it once, presents, exits,
// and tells its phases (see phases.h); it has no renderer, so that phase
// ends with the context.
#include <SDL2/SDL.h>

#include "bench/floor/phases.h"

int main(int, char**) {
  phases::Ends ends;
  ends.main = phases::Clock::now();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1920, 1080,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!window) return 1;
  ends.window = phases::Clock::now();
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return 1;
  ends.context = ends.renderer = phases::Clock::now();
  using ClearColor = void (*)(float, float, float, float);
  using Clear = void (*)(unsigned);
  using Finish = void (*)();
  reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"))(0.36f, 0.78f, 0.96f, 1.0f);
  reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"))(0x4000); // colour buffer
  SDL_GL_SwapWindow(window);
  reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"))();
  ends.frame = phases::Clock::now();
  phases::tell(ends);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
