#pragma once
// The desktop host on SDL: one window, its events, controllers, pacing and the
// system services. This header names no SDL type, so the app can pick a host
// without seeing SDL.
#include <memory>

#include "platform/host.h"
#include "platform/renderer.h"

namespace platform {

std::unique_ptr<Host> MakeSdlHost(HostConfig config);

// SDL's software renderer on a surface, with SDL and its font library started for
// as long as it lives: headless screenshots. Null when SDL cannot start.
std::unique_ptr<Renderer> MakeOffscreenRenderer(int width, int height, PictureSource pictures);

}  // namespace platform
