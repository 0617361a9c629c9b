#pragma once
// A window's mouse and fingers as the game's touches, for the desktop's host and the
// browser's alike: the left button is touch 0, each finger a touch of its own id, at
// the reference screen's coordinates (through the engine's view of the renderer's
// output, which may have more pixels than the window has units).
#include <SDL.h>

#include "platform/input.h"
#include "platform/math.h"
#include "platform/system.h"

namespace platform {

class Engine;
class SdlRenderer;

// A point of the window, in its own units, on the reference screen; {} while there is
// no renderer, no engine or no view yet.
Vec2 WindowToReference(SDL_Window* window, const SdlRenderer* renderer, const Engine* engine, float wx, float wy);

// Notes how the player points, from a press: a finger says a touch screen, the mouse's
// own button (not one SDL made from a finger) says a mouse (SystemInfo::touchScreen).
void NotePointing(const SDL_Event& ev, SystemInfo& system);

class Pointers {
 public:
  // once per frame, before the frame's events (a finger's id is kept a while after it lifts)
  void NextFrame() { fingers_.NextFrame(); }
  // Queues the touch a mouse or finger event is; false for any other event. A mouse
  // event that SDL made from a finger is left to the finger's own.
  bool Queue(const SDL_Event& ev, SDL_Window* window, const SdlRenderer* renderer, const Engine* engine, Input& in);

 private:
  FingerIds fingers_;
};

}  // namespace platform
