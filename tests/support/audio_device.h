#pragma once
// Helpers for the tests of the SDL backend on SDL's dummy driver.
#include <SDL.h>

namespace audio_test {

// SDL's audio driver for one test: its dummy one by default, which opens a device that plays nowhere
struct AudioDriver {
  explicit AudioDriver(const char* name = "dummy") { SDL_SetHint(SDL_HINT_AUDIODRIVER, name); }
  ~AudioDriver() { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
};

}  // namespace audio_test
