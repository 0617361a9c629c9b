#include "platform/sdl/window_drawing.h"

#include <cstring>
#include <filesystem>
#include <string>

#ifdef QUILBERY_X11
#include <X11/Xlib.h>
#endif

namespace platform {

// The names Mesa and others give their software rasterisers: an "accelerated"
// renderer on one of them is OpenGL emulated on the CPU, dearer than SDL's own.
bool SoftwareGl() {
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned kGlRenderer = 0x1F01;
  const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (!name) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader", "lavapipe"})
    if (std::strstr(name, soft)) return true;
  return false;
}

namespace {
// Whether OpenGL on this display could run on a GPU. Asking OpenGL itself would load
// and start the software rasteriser wherever there is none (and tens of megabytes
// with it), so look at what the display offers instead: an X server without DRI or
// NVIDIA's GLX (Xvfb, a remote display) renders GL on the CPU; Wayland and DRI need
// a render node.
bool HasDirectRendering(const std::string& video) {
  std::error_code ec;
  bool renderNode = false;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0) renderNode = true;
  bool nvidia = std::filesystem::exists("/dev/nvidia0", ec);
  if (video != "x11" || !(renderNode || nvidia)) return renderNode || nvidia;
#ifdef QUILBERY_X11
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  int op, event, error;
  bool direct = XQueryExtension(display, "DRI3", &op, &event, &error) ||
                XQueryExtension(display, "DRI2", &op, &event, &error) ||
                XQueryExtension(display, "NV-GLX", &op, &event, &error);
  XCloseDisplay(display);
  return direct;
#else
  return renderNode || nvidia;
#endif
}
}  // namespace

WindowDrawing ChooseWindowDrawing() {
  WindowDrawing d;
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string video = driver ? driver : "";
  const char* asked = SDL_getenv("SDL_RENDER_DRIVER");
  if (asked && *asked) {
    d.software = SDL_strcasecmp(asked, "software") == 0;
    d.why = "SDL_RENDER_DRIVER";
  } else if (video == "x11" || video == "wayland") {
    d.software = !HasDirectRendering(video);
    d.why = d.software ? "no direct rendering on the display" : "direct rendering on the display";
  } else {
    d.software = video == "dummy" || video == "offscreen";
    d.why = "the video driver";
  }
  // SDL's default renderers on these systems need the window made for them
#if defined(__APPLE__)
  if (!d.software) d.windowFlags |= SDL_WINDOW_METAL;
#elif defined(__linux__) || defined(__FreeBSD__)
  if (!d.software && (!asked || !*asked || SDL_strncasecmp(asked, "opengl", 6) == 0)) d.windowFlags |= SDL_WINDOW_OPENGL;
#endif
  // the window's surface is then X11's (or Wayland's) shared memory, not a texture
  // of a GPU renderer
  if (d.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return d;
}

}  // namespace platform
