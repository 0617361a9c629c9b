#pragma once
// Helpers for the tests of the SDL backend on SDL's dummy driver.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace audio_test {

// SDL's audio driver for one test: its dummy one by default, which opens a device that plays nowhere
struct AudioDriver {
  explicit AudioDriver(const char* name = "dummy") { SDL_SetHint(SDL_HINT_AUDIODRIVER, name); }
  ~AudioDriver() { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
};

// The device's own thread is kept out of the mix: the mixer's hook is taken off, through the library the backend
// loaded, and each buffer is one the test asks for.
inline void TakeTheHookOff() {
  void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(lib, nullptr) << "the mixer is loaded once a device is open";
  auto hook = reinterpret_cast<decltype(&Mix_HookMusic)>(dlsym(lib, "Mix_HookMusic"));
  ASSERT_NE(hook, nullptr);
  hook(nullptr, nullptr);
  dlclose(lib);
}

}  // namespace audio_test
