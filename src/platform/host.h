#pragma once
// What the game needs from the machine it runs on: a window or none, the events
// since the last frame, frame pacing, the clipboard, opening an address, the
// preferences folder and the locale. sdl/ is the desktop (and later browser) host;
// null/ runs headless on a fixed frame time for tests, benchmarks and scripts.
//
// The host never loops by itself: the app calls one step per frame (a desktop loop
// or a browser's frame callback), and each step asks the host for its events, its
// frame time and its pacing. What the host turns window events into:
//   - focus lost or the window minimised: Input::Suspended() is true in the next
//     frame (the game pauses on it);
//   - a resize keeps drawing at the new size; a zero-size (minimised) window keeps
//     the last good viewport and draws nothing;
//   - the render device was reset: every texture is made again from its picture;
//   - F11 or Alt+Enter toggle full screen; size and full-screen state are kept in
//     the preferences folder for the next run; Ctrl+Q quits, as closing the window;
//   - game controllers come and go at any time: the first one belongs to player 1
//     (see Input::ControllerButtonDown), its south button fires, Start and B are
//     the back key, and the d-pad of any of them is the arrow keys.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Engine;
class Input;
class Log;
class Renderer;

// the window's size and full-screen state between runs, beside the saved records
inline constexpr const char* kWindowStateFile = "window.txt";

// SVG text of a picture by name (the game's art)
using PictureSource = std::function<std::string(std::string_view)>;

struct HostConfig {
  std::string appName = "Quilbery";  // window title, sound server, preferences folder
  int width = 1334, height = 750;    // window size when nothing is remembered
  bool fullscreen = false;
  // the size above was asked for: take it, not the remembered one
  bool sizeGiven = false;
  // where the window's size is remembered; empty: the preferences folder
  std::string stateFolder;
  PictureSource pictures;
  std::string iconPicture;  // the window's icon, by picture name; empty: none
  double fixedDt = 1.0 / 60;  // frame time of hosts that do not measure it
  // the host says its frame intervals now and then, where it shows its trace (a
  // browser's console)
  bool reportFrames = false;
  // when the program started: the start-up times a host logs count from here
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

class Host {
 public:
  virtual ~Host() = default;
  // Starts what the host needs. false: the environment refused (no video, no
  // window, no renderer); error() then says why in the system's own words.
  virtual bool Open() = 0;
  const std::string& error() const { return error_; }
  // Sends the engine's log lines where this platform shows them.
  virtual void AttachLog(Log& log) = 0;
  // Gives the engine its audio device, if there is one, before the game makes its
  // sounds: they are made for the device's rate, and not at all without one (the
  // engine's own player then keeps time, as a host without sound leaves it).
  virtual void AttachAudio(Engine&) {}
  // Gives the engine its renderer (and its audio, if AttachAudio has not). firstFrame
  // plays the first frame; a host may run it while its renderer starts (it then
  // returns true having run it once), else it is left to the first step. false: no
  // renderer (see error()).
  virtual bool Attach(Engine& engine, const std::function<void()>& firstFrame) = 0;
  // Lets go of the renderer and audio before the engine goes.
  virtual void Detach(Engine& engine) = 0;
  // Turns what happened since the last call into input; false once the player
  // asked to quit (the window closed).
  virtual bool PollEvents(Input& input) = 0;
  // seconds the frame about to be played covers
  virtual double FrameTime() = 0;
  // waits out the rest of the frame (a host paced by the display does nothing)
  virtual void Pace() = 0;
  // whether every frame is drawn (a window) or only on demand (screenshots)
  virtual bool drawsEveryFrame() const = 0;
  // Draws the current state and writes it as a PNG; false when it cannot be
  // written (or there is nothing to draw with).
  virtual bool Screenshot(Engine& engine, const std::string& path) = 0;
  virtual bool SetClipboard(const std::string& text) = 0;
  virtual bool OpenUrl(const std::string& url) = 0;
  // folder for the saved records, ending in '/'; empty when there is none, and
  // preferencesError() then says why
  virtual std::string PreferencesFolder() = 0;
  const std::string& preferencesError() const { return preferencesError_; }
  // the folder earlier versions kept the records in, if it is still there (its
  // records are moved over at the start, see records_move.h); empty: none
  virtual std::string FormerPreferencesFolder() { return ""; }
  // a program on a desktop (it can end itself, see SystemInfo::desktop), not a page
  virtual bool IsDesktop() const { return true; }
  // the preferred language's code ("ja", "en_GB"), empty when unknown
  virtual std::string LanguageCode() = 0;

 protected:
  std::string error_;
  std::string preferencesError_;
};

}  // namespace platform
