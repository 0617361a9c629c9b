#include "platform/sdl/audio_drivers.h"

namespace platform {

namespace {

constexpr const char* kPulse = "pulseaudio";

std::string Set(const AudioEnvironment& e, const char* name) {
  const char* v = e.variable ? e.variable(name) : nullptr;
  return v ? v : "";
}

// Where libpulse would find a server, or start one: its address given outright, a
// socket of the user's own or of a system-wide server, or a daemon it may spawn
// (libpulse starts one on demand, though never for root).
bool PulseReachable(const AudioEnvironment& e) {
  if (!Set(e, "PULSE_SERVER").empty() || !Set(e, "PULSE_CLIENTCONFIG").empty()) return true;
  std::vector<std::string> sockets;
  if (std::string p = Set(e, "PULSE_RUNTIME_PATH"); !p.empty()) sockets.push_back(p + "/native");
  if (std::string x = Set(e, "XDG_RUNTIME_DIR"); !x.empty()) sockets.push_back(x + "/pulse/native");
  sockets.push_back("/run/user/" + std::to_string(e.uid) + "/pulse/native");
  sockets.push_back("/run/pulse/native");
  sockets.push_back("/var/run/pulse/native");
  for (const std::string& s : sockets)
    if (e.exists(s)) return true;
  if (e.uid == 0) return false;
  for (const char* daemon : {"/usr/bin/pulseaudio", "/usr/local/bin/pulseaudio", "/bin/pulseaudio"})
    if (e.exists(daemon)) return true;
  return false;
}

}  // namespace

std::string AudioDriversToTry(const AudioEnvironment& e) {
  if (e.asked && *e.asked) return "";
  bool hasPulse = false;
  for (const std::string& d : e.drivers) hasPulse = hasPulse || d == kPulse;
  if (!hasPulse || PulseReachable(e)) return "";
  std::string list;
  for (const std::string& d : e.drivers) {
    // the file writer and the silent one play nowhere: SDL uses them only when asked by name
    if (d == kPulse || d == "disk" || d == "dummy") continue;
    if (!list.empty()) list += ',';
    list += d;
  }
  return list;
}

}  // namespace platform
