#pragma once
// How a window will be drawn: on the GPU through SDL's renderer, or in software into
// the window's surface. Decided before the window is made.
#include <SDL.h>

namespace platform {

// How a window will be drawn, decided before it is made so that it is made once,
// with the flags its renderer needs (SDL replaces a window that lacks them).
struct WindowDrawing {
  bool software = false;  // SDL's software renderer on the window's surface
  Uint32 windowFlags = 0;
  const char* why = "";
};
// After SDL's video has started: software when the only OpenGL would be a software
// rasteriser (no direct rendering on the display), or when SDL_RENDER_DRIVER says so.
WindowDrawing ChooseWindowDrawing();

// Whether the current OpenGL context rasterises on the CPU (its renderer's name says
// so): an "accelerated" SDL renderer on it is dearer than SDL's own software one.
bool SoftwareGl();

}  // namespace platform
