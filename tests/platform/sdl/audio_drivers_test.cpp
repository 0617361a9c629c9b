// Which audio drivers SDL is let try: PulseAudio is passed over only where no server of
// it can be reached or started, and SDL's choice is left alone everywhere else.
#include "platform/sdl/audio_drivers.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using platform::AudioDriversToTry;
using platform::AudioEnvironment;

namespace {

// The order matters: the expected strings list the names in the order given here. "disk" and
// "dummy" are never expected in a result, since they play nothing aloud.
const std::vector<std::string> kDebianSdl = {"pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy"};

// One made-up machine and the answer wanted for it; nothing is read from the real environment or
// disk, so the results are the same wherever the test runs.
struct Case {
  const char* what;
  // Null stands for no choice made. An empty string must count the same, while a named driver
  // leaves the answer empty.
  const char* asked;
  std::map<std::string, std::string> variables;
  // The only paths that exist, matched as exact text: the code under test has to build
  // "/run/user/1000/pulse/native" to the letter to find it.
  std::set<std::string> files;
  // Decides two things: which /run/user folder is looked in when XDG_RUNTIME_DIR is unset, and
  // whether an installed daemon counts, which it does for 1000 but not for 0.
  unsigned uid;
  std::vector<std::string> drivers;
  // Names joined by commas without spaces, or empty where SDL is to choose for itself.
  std::string expected;
};

TEST(AudioDrivers, PulseAudioIsPassedOverOnlyWhereNoServerCanBeReached) {
  const std::string withoutPulse = "alsa,sndio,pipewire,dsp";
  // Most rows change one thing from the bare machine of the second row. Under PULSE_RUNTIME_PATH
  // the socket is "native" directly, with no "pulse" folder between. In the last row pipewire,
  // pulseaudio, alsa, dummy becomes "pipewire,alsa"; with only pulseaudio, disk and dummy nothing
  // audible would remain, so the answer is empty.
  const Case cases[] = {
      {"nothing to reach", nullptr, {{"XDG_RUNTIME_DIR", "/run/user/1000"}}, {}, 1000, kDebianSdl, withoutPulse},
      {"no runtime directory either", nullptr, {}, {}, 1000, kDebianSdl, withoutPulse},
      {"the player chose", "pulseaudio", {}, {}, 1000, kDebianSdl, ""},
      {"an empty choice is none", "", {}, {}, 1000, kDebianSdl, withoutPulse},
      {"server named outright", nullptr, {{"PULSE_SERVER", "tcp:host:4713"}}, {}, 1000, kDebianSdl, ""},
      {"a client configuration of its own", nullptr, {{"PULSE_CLIENTCONFIG", "/home/a/pulse.conf"}}, {}, 1000,
       kDebianSdl, ""},
      {"user socket", nullptr, {{"XDG_RUNTIME_DIR", "/run/user/1000"}}, {"/run/user/1000/pulse/native"}, 1000,
       kDebianSdl, ""},
      {"socket where the runtime directory says", nullptr, {{"XDG_RUNTIME_DIR", "/tmp/rt"}}, {"/tmp/rt/pulse/native"},
       1000, kDebianSdl, ""},
      {"user socket without the variable", nullptr, {}, {"/run/user/1000/pulse/native"}, 1000, kDebianSdl, ""},
      {"another user's socket", nullptr, {}, {"/run/user/1001/pulse/native"}, 1000, kDebianSdl, withoutPulse},
      {"socket under its own runtime path", nullptr, {{"PULSE_RUNTIME_PATH", "/tmp/p"}}, {"/tmp/p/native"}, 1000,
       kDebianSdl, ""},
      {"system-wide server", nullptr, {}, {"/run/pulse/native"}, 1000, kDebianSdl, ""},
      {"system-wide server, old path", nullptr, {}, {"/var/run/pulse/native"}, 0, kDebianSdl, ""},
      {"a daemon that would be started", nullptr, {}, {"/usr/bin/pulseaudio"}, 1000, kDebianSdl, ""},
      {"root starts no daemon", nullptr, {}, {"/usr/bin/pulseaudio"}, 0, kDebianSdl, withoutPulse},
      {"SDL without PulseAudio", nullptr, {}, {}, 1000, {"alsa", "pipewire", "dummy"}, ""},
      {"nothing after it but the silent ones", nullptr, {}, {}, 1000, {"pulseaudio", "disk", "dummy"}, ""},
      {"SDL's own order kept", nullptr, {}, {}, 1000, {"pipewire", "pulseaudio", "alsa", "dummy"}, "pipewire,alsa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioEnvironment e;
    e.asked = c.asked;
    // Answers as getenv does, null for an unset name. The pointer belongs to the case's own map,
    // which outlives the call.
    e.variable = [&c](const char* name) -> const char* {
      auto it = c.variables.find(name);
      return it == c.variables.end() ? nullptr : it->second.c_str();
    };
    e.exists = [&c](const std::string& path) { return c.files.count(path) > 0; };
    e.uid = c.uid;
    e.drivers = c.drivers;
    EXPECT_EQ(AudioDriversToTry(e), c.expected);
  }
}

// The list works only if SDL reads the hint as one: a name it lacks is passed over
// and the next one started.
TEST(AudioDrivers, SdlTriesTheListedDriversInTurn) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver,dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  // Read before the subsystem is shut down, as there is no current driver afterwards.
  const char* current = SDL_GetCurrentAudioDriver();
  EXPECT_STREQ(current ? current : "", "dummy");
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // Hints hold for the whole process, so a later test that opens audio would otherwise get this
  // list.
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

}  // namespace
