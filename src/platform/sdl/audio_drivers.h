#pragma once
// Which of SDL's audio drivers it may try. Asked for nothing, SDL tries PulseAudio
// first, and its client library starts (bringing libdbus, libsndfile and the codecs
// behind it) before it finds that no server answers: about a megabyte of code paged
// in for the whole run on a machine with no sound server, where SDL ends up on ALSA
// anyway. Where no PulseAudio server can be reached or started, the drivers after it
// are named instead, in SDL's own order; anywhere else SDL's choice is left alone.
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct AudioEnvironment {
  const char* asked = nullptr;  // SDL_AUDIODRIVER as SDL reads it (the player's, or a hint)
  std::function<const char*(const char*)> variable;  // the environment (nullptr: not set)
  std::function<bool(const std::string&)> exists;    // whether a file or socket is there
  unsigned uid = 0;
  std::vector<std::string> drivers;  // SDL's audio drivers, in the order it tries them
};

// The list to give SDL_AUDIODRIVER, or "" to leave SDL's choice as it is.
std::string AudioDriversToTry(const AudioEnvironment& e);

}  // namespace platform
