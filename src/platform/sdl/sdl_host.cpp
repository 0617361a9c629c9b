// The desktop host on SDL (see host.h for what it promises).
#include "platform/sdl/sdl_host.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cctype>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <future>
#include <string>

#include "platform/engine.h"
#include "platform/files.h"
#include "platform/frame_figures.h"
#include "platform/quit_signals.h"
#include "platform/window_state.h"
#include "platform/frame_pacer.h"
#include "platform/memory.h"
#include "platform/raster_collector.h"
#include "platform/sdl/headless_renderer.h"
#include "platform/sdl/late_libs.h"
#include "platform/sdl/pointers.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/x11_window.h"
#include "platform/worker.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

std::string KeyName(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return "back";
    case SDLK_SPACE: return "space";
    case SDLK_t: return "t";
    case SDLK_KP_ENTER: return "return";  // the keypad's Enter is Enter
    default: break;
  }
  std::string n = SDL_GetKeyName(k);
  for (auto& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return n;
}

const char* DpadKey(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "right";
    default: return nullptr;
  }
}

class SdlHost final : public Host {
 public:
  explicit SdlHost(HostConfig config) : config_(std::move(config)), start_(config_.started) {}
  ~SdlHost() override;
  bool Open() override;
  void AttachLog(Log& log) override;
  void AttachAudio(Engine& engine) override;
  bool Attach(Engine& engine, const std::function<void()>& firstFrame) override;
  void Detach(Engine& engine) override;
  bool PollEvents(Input& input) override;
  double FrameTime() override;
  void Pace() override;
  bool drawsEveryFrame() const override { return true; }
  bool Screenshot(Engine& engine, const std::string& path) override;
  bool SetClipboard(const std::string& text) override { return SDL_SetClipboardText(text.c_str()) == 0; }
  bool OpenUrl(const std::string& url) override { return SDL_OpenURL(url.c_str()) == 0; }
  std::string PreferencesFolder() override;
  std::string FormerPreferencesFolder() override;
  std::string LanguageCode() override;

 private:
  bool StartVideo();
  bool CreateWindow();
  void SetIcon();
  bool Fail(const std::string& what) {
    error_ = what + ": " + SDL_GetError();
    return false;
  }
  void ToggleFullscreen();
  void HandleWindowEvent(const SDL_WindowEvent& ev, Input& input);
  void HandleController(const SDL_Event& ev, Input& input);
  void HandleEvent(const SDL_Event& ev, Input& input, bool& running);
  std::string StateFile() const {
    std::string folder = config_.stateFolder;
    if (folder.empty()) folder = const_cast<SdlHost*>(this)->PreferencesFolder();
    if (folder.empty()) return "";
    if (folder.back() != '/') folder += '/';
    return folder + kWindowStateFile;
  }

  HostConfig config_;
  bool sdlStarted_ = false, ttfStarted_ = false, controllersStarted_ = false;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  SdlAudio* audio_ = nullptr;  // the engine's, while attached
  WindowDrawing drawing_;
  FramePacer pacer_;
  FrameFigures figures_;  // the intervals between frames, for the last log line
  Engine* engine_ = nullptr;
  Work<std::string> font_;
  Clock::time_point start_, last_;
  long frames_ = 0;
  double openedMs_ = -1;  // start to window open
  bool attaching_ = false;
  bool stateChanged_ = false;  // the player resized or toggled full screen
  WindowState windowed_;       // the last size the window had out of full screen
  ScreenRect usable_;          // the display's room for windows (none: not known)
  Pointers pointers_;
  std::vector<SDL_GameController*> controllers_;
  static constexpr long kControllerScanFrames = 30;
  long pumps_ = 0;
  std::unique_ptr<X11Window> x11_;  // the display's connection, on X
  PumpSchedule schedule_;
};

SdlHost::~SdlHost() {
  if (window_) {
    if (!config_.sizeGiven || stateChanged_) {
      WindowState s = windowed_;
      s.full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
      std::string file = StateFile();
      if (!file.empty()) s.Save(file);
    }
    renderer_.reset();
    x11_.reset();
    SDL_DestroyWindow(window_);
  }
  for (auto* c : controllers_) SDL_GameControllerClose(c);
  if (ttfStarted_) Ttf().Quit();
  if (sdlStarted_) SDL_Quit();
}

bool SdlHost::Open() {
  // real touches come as touches only, and the mouse as touch 0, never both
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_APP_NAME, config_.appName.c_str());
  // a controller's events arrive while the window is in the background too
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // With nowhere to show a window, say so before SDL tries every driver: its Wayland
  // attempt would print a line of its own ("XDG_RUNTIME_DIR is invalid") first.
  if (!getenv("SDL_VIDEODRIVER") && !getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY") && !getenv("XDG_RUNTIME_DIR")) {
    error_ = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); use --headless to run without one";
    return false;
  }
  if (!StartVideo()) return Fail("cannot start SDL");
  sdlStarted_ = true;
  // the font lookup reads fontconfig's caches: let it run while the window is made
  // (after SDL's start, which sets the environment for a moment)
  font_ = StartWork(FindGameFont);
  // Without a display SDL falls back to drivers that draw nowhere: the game would
  // run unseen at full speed. A window run without a window is a failure.
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string name = driver ? driver : "";
  if (name == "offscreen" || name == "dummy" || name == "evdev") {
    error_ = "no display to open a window on (SDL's video driver is '" + name + "'); use --headless to run without one";
    return false;
  }
  if (!config_.sizeGiven) {
    WindowState s;
    std::string file = StateFile();
    SDL_DisplayMode display{};
    if (SDL_GetDesktopDisplayMode(0, &display) != 0) display.w = display.h = 0;
    if (!file.empty() && s.Load(file, display.w, display.h)) {
      config_.width = s.w;
      config_.height = s.h;
      config_.fullscreen = s.full;
    }
  }
  // A remembered size or a --window larger than the desktop's room (a window.txt of
  // 2048 x 1200 on a 1600 x 900 screen) opened partly off it: at most the usable area
  // of the display (less its panels), centred there.
  SDL_Rect area{};
  if (SDL_GetDisplayUsableBounds(0, &area) == 0) {
    usable_ = {area.x, area.y, area.w, area.h};
    ScreenRect fit = FitWindow(config_.width, config_.height, usable_);
    config_.width = fit.w;
    config_.height = fit.h;
  }
  windowed_ = {config_.width, config_.height, false};
  if (!CreateWindow()) return false;
  // the font library after the window (on Linux it is loaded here, see late_libs.h)
  if (Ttf().Init() != 0) return Fail("cannot start the font library");
  ttfStarted_ = true;
  return true;
}

// SDL's video with the events it needs. On X11 it opens an input method, for which
// Xlib reads and parses the locale's whole table of compose sequences (half a
// megabyte of text, about 14 ms of the start) although the game takes no typed text:
// while SDL starts, an empty table stands in for it, unless the player named one.
// Unset again at once, so that a browser opened from the game gets the usual one
// (no other thread runs yet that could read the environment meanwhile).
bool SdlHost::StartVideo() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
  bool emptyCompose = !SDL_getenv("XCOMPOSEFILE") && setenv("XCOMPOSEFILE", "/dev/null", 0) == 0;
  bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (emptyCompose) unsetenv("XCOMPOSEFILE");
  return started;
#else
  return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
#endif
}

// The one place the window is made: a renderer that needs other flags changes them here.
bool SdlHost::CreateWindow() {
  drawing_ = ChooseWindowDrawing();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (config_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) | drawing_.windowFlags;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (usable_.w > 0) {
    ScreenRect at = FitWindow(config_.width, config_.height, usable_);
    x = at.x;
    y = at.y;
  }
  window_ = SDL_CreateWindow(config_.appName.c_str(), x, y, config_.width, config_.height, flags);
  if (!window_) return Fail("cannot open a window");
  SDL_SetWindowMinimumSize(window_, WindowState::kMinSize, WindowState::kMinSize);
  // the window manager's frame is known once the window is: the window and its frame
  // fit in the usable area
  WindowFrame frame;
  if (!config_.fullscreen && usable_.w > 0 &&
      SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0 &&
      (frame.top || frame.left || frame.bottom || frame.right)) {
    ScreenRect fit = FitWindow(config_.width, config_.height, usable_, frame);
    if (fit.w != config_.width || fit.h != config_.height) {
      SDL_SetWindowSize(window_, fit.w, fit.h);
      config_.width = windowed_.w = fit.w;
      config_.height = windowed_.h = fit.h;
    }
    SDL_SetWindowPosition(window_, fit.x, fit.y);
  }
  x11_ = X11Window::Of(window_);
  return true;
}

// The desktop's icon, drawn by the same art code: after the first frame, since
// rasterising it is no reason to show the window later.
void SdlHost::SetIcon() {
  if (config_.iconPicture.empty() || !config_.pictures) return;
  std::string svg = config_.pictures(config_.iconPicture);
  if (svg.empty()) return;
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (SDL_Surface* icon = rw ? Img().LoadSizedSVG_RW(rw, 64, 64) : nullptr) {
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
  if (rw) SDL_RWclose(rw);
}

void SdlHost::AttachLog(Log& log) {
  log.AddListener([](LogLevel l, std::string_view text) {
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, l == LogLevel::Error ? SDL_LOG_PRIORITY_ERROR : SDL_LOG_PRIORITY_INFO,
                   "%.*s", static_cast<int>(text.size()), text.data());
  });
}

void SdlHost::AttachAudio(Engine& engine) {
  // the window is open by now: opening the device is no part of that time
  if (openedMs_ < 0) openedMs_ = std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
  // without a device the game plays silently, and opens one that appears later
  auto audio = SdlAudio::Open(&engine.time(), &engine.log(), {.rate = 48000, .channels = 2, .bufferFrames = 512});
  if (audio->hasDevice()) {
    engine.log().Info("audio at " + std::to_string(audio->sampleRate()) + " Hz, " + std::to_string(audio->channels()) +
                      " channels, buffer latency " + std::to_string(audio->latencySeconds() * 1000).substr(0, 4) +
                      " ms");
  } else {
    engine.log().Info("no audio device; playing silently");
  }
  audio_ = audio.get();
  engine.SetAudioBackend(std::move(audio));
}

bool SdlHost::Attach(Engine& engine, const std::function<void()>& firstFrame) {
  engine_ = &engine;
  if (!audio_) AttachAudio(engine);
  engine.log().Info("window open after " + std::to_string(static_cast<int>(openedMs_)) + " ms");
  int pw = config_.width, ph = config_.height;
  SDL_GetWindowSizeInPixels(window_, &pw, &ph);
  engine.system().screenWidth = pw;
  engine.system().screenHeight = ph;
  engine.system().touchScreen = SDL_GetNumTouchDevices() > 0;
  // The first frame is played into a collector while the window's renderer is made:
  // the pictures it needs are rasterised meanwhile on worker threads.
  RasterCollector collector(pw, ph);
  engine.SetRenderer(&collector);
  engine.SetDrawing(true);
  attaching_ = true;
  firstFrame();
  attaching_ = false;
  auto prefetch = SdlRenderer::StartRasters(collector.requests(), config_.pictures, drawing_.software);
  engine.SetRenderer(nullptr);
  renderer_ = SdlRenderer::ForWindow(window_, config_.pictures, drawing_.software);
  if (!renderer_) return Fail("cannot draw in the window");
  renderer_->Adopt(std::move(prefetch));
  // A GPU renderer's driver speaks on the same connection through xcb, whose queue can
  // hold events that neither Xlib's queue nor the socket shows: there SDL pumps every
  // frame, as it did.
  if (!renderer_->software()) x11_.reset();
  engine.log().Info(std::string(renderer_->software() ? "drawing in software (" : "drawing on the GPU (") +
                    drawing_.why + ")");
  engine.SetRenderer(renderer_.get());
  // Controllers after the first frame: scanning the devices is no reason to show the
  // window later. Those already plugged in arrive as "added" events.
  SetIcon();
  // SDL would look for controllers at every event pump; the host asks itself (see
  // PollEvents), every frame only while one is plugged in
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllersStarted_) engine.log().Info(std::string("no game controllers: ") + SDL_GetError());
  return true;
}

void SdlHost::Detach(Engine& engine) {
  if (renderer_) {
    // where the memory went, for the README's table: the peak, and what is held now
    // by the README's categories (physics is in "other": Box2D does not say what its
    // blocks hold, a heap profile does)
    auto mb = [](double bytes) { return std::to_string(bytes / (1 << 20)).substr(0, 4) + " MB"; };
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    double now = ProcStatusKb("VmRSS") * 1024.0, files = ProcStatusKb("RssFile") * 1024.0;
    double pictures = static_cast<double>(renderer_->textureBytes());
    double surface = renderer_->software() ? 4.0 * w * h : 0;
    double sound = audio_ ? static_cast<double>(audio_->bankBytes()) : 0;
    double fonts = static_cast<double>(renderer_->fontBytes());
    engine.log().Info("memory: peak " + mb(ProcStatusKb("VmHWM") * 1024.0) + ", now " + mb(now) +
                      "; code and libraries (mapped files) " + mb(files) + "; pictures " + mb(pictures) +
                      " (at most " + mb(static_cast<double>(renderer_->mostTextureBytes())) + ") in " +
                      std::to_string(renderer_->textureCount()) + " textures; window surface " + mb(surface) +
                      "; sound bank " + mb(sound) + "; fonts " + mb(fonts) + "; other " +
                      mb(std::max(0.0, now - files - pictures - surface - sound - fonts)) + "; frames " +
                      FrameFigures::Describe(figures_.Whole()) + ", the last minute " +
                      FrameFigures::Describe(figures_.LastMinute()));
  }
  audio_ = nullptr;
  engine.SetRenderer(nullptr);
  renderer_.reset();
  engine_ = nullptr;
}

void SdlHost::ToggleFullscreen() {
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  stateChanged_ = true;
}

void SdlHost::HandleWindowEvent(const SDL_WindowEvent& ev, Input& input) {
  switch (ev.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      input.Queue({InputEvent::Kind::Suspend, 0, {}, {}});
      // a minimised window has no size worth drawing at: keep the last good viewport
      if (ev.event == SDL_WINDOWEVENT_MINIMIZED && engine_) engine_->SetDrawing(false);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
      if (engine_) engine_->SetDrawing(true);
      // what the window showed may be gone: the next frame presents all of it
      if (renderer_) renderer_->WindowExposed();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      int w = ev.data1, h = ev.data2;
      // a zero-size window keeps drawing the last good viewport: nothing to draw into
      if (engine_) engine_->SetDrawing(w > 0 && h > 0);
      // a window manager may take it below the least it was asked to keep: such a size
      // is not one to open with next time
      if (w >= WindowState::kMinSize && h >= WindowState::kMinSize &&
          !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED))) {
        if (w != windowed_.w || h != windowed_.h) stateChanged_ = stateChanged_ || frames_ > 1;
        windowed_.w = w;
        windowed_.h = h;
      }
      break;
    }
    default: break;
  }
}

void SdlHost::HandleController(const SDL_Event& ev, Input& input) {
  switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which)) {
        int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        for (auto* known : controllers_)
          if (known == c) return;  // SDL hands out the same one again
        controllers_.push_back(c);
        int player = input.AddController(id);
        if (engine_)
          engine_->log().Info(std::string("controller '") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?") +
                              "' for player " + std::to_string(player + 1));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      input.RemoveController(ev.cdevice.which);
      for (auto it = controllers_.begin(); it != controllers_.end(); ++it)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == ev.cdevice.which) {
          SDL_GameControllerClose(*it);
          controllers_.erase(it);
          break;
        }
      break;
    case SDL_CONTROLLERBUTTONDOWN: {
      // the d-pad moves through menus as the arrow keys do, from any controller
      if (const char* arrow = DpadKey(ev.cbutton.button)) {
        input.Queue({InputEvent::Kind::Key, 0, {}, arrow});
        break;
      }
      ControllerButton b;
      switch (ev.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A: b = ControllerButton::South; break;
        case SDL_CONTROLLER_BUTTON_B: b = ControllerButton::East; break;
        case SDL_CONTROLLER_BUTTON_X: b = ControllerButton::West; break;
        case SDL_CONTROLLER_BUTTON_Y: b = ControllerButton::North; break;
        case SDL_CONTROLLER_BUTTON_START: b = ControllerButton::Start; break;
        case SDL_CONTROLLER_BUTTON_BACK: b = ControllerButton::Back; break;
        default: return;
      }
      input.Queue({InputEvent::Kind::Button, ev.cbutton.which, {}, {}, b});
      // Start and B are the phone's back key, from any controller
      if (b == ControllerButton::Start || b == ControllerButton::East) input.Queue({InputEvent::Kind::Key, 0, {}, "back"});
      break;
    }
    default: break;
  }
}

bool SdlHost::PollEvents(Input& in) {
  bool running = true;
  pointers_.NextFrame();
  // Looking for controllers costs a few system calls (device monitors) in every frame
  // of a machine that has none: a controller plugged in is found within half a
  // second, and one in use is read every frame.
  if (controllersStarted_ && (!controllers_.empty() || pumps_++ % kControllerScanFrames == 0))
    SDL_GameControllerUpdate();
  // SDL's pump reads the display's connection several times even when nothing came:
  // on X it runs only when something came (or now and then, see PumpSchedule), and
  // otherwise only what other threads posted (a sound device come or gone) is taken
  bool pump = !x11_ || schedule_.Pump(x11_->InputWaiting());
  SDL_Event ev;
  while (pump ? SDL_PollEvent(&ev) : SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
    HandleEvent(ev, in, running);
  // the game's own handlers, when the program set them (see quit_signals.h), stand in
  // for SDL's, which turn SIGINT and SIGTERM into a quit at a full pump
  return running && !QuitAsked();
}

void SdlHost::HandleEvent(const SDL_Event& ev, Input& in, bool& running) {
  switch (ev.type) {
    case SDL_QUIT: running = false; break;
    // the audio backend takes a device that goes or comes in its stride
    case SDL_AUDIODEVICEREMOVED:
      if (engine_ && !ev.adevice.iscapture) engine_->audio().OutputDeviceRemoved();
      break;
    case SDL_AUDIODEVICEADDED:
      if (engine_ && !ev.adevice.iscapture) engine_->audio().OutputDeviceAdded();
      break;
    case SDL_WINDOWEVENT: HandleWindowEvent(ev.window, in); break;
    case SDL_APP_WILLENTERBACKGROUND: in.Queue({InputEvent::Kind::Suspend, 0, {}, {}}); break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // Every texture is gone with the device: the engine drops them all and the
      // next drawing makes each picture again.
      if (engine_) engine_->RebuildTextures();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      pointers_.Queue(ev, window_, renderer_.get(), engine_, in);
      if (engine_) NotePointing(ev, engine_->system());
      break;
    case SDL_KEYDOWN:
      if (ev.key.repeat) break;
      // Ctrl+Q ends the run from anywhere, as closing the window does (the records saved)
      if (ev.key.keysym.sym == SDLK_q && (ev.key.keysym.mod & KMOD_CTRL)) running = false;
      else if (ev.key.keysym.sym == SDLK_F11 ||
          ((ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER) && (ev.key.keysym.mod & KMOD_ALT)))
        ToggleFullscreen();
      else
        in.Queue({InputEvent::Kind::Key, 0, {}, KeyName(ev.key.keysym.sym)});
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN: HandleController(ev, in); break;
    default: break;
  }
}

double SdlHost::FrameTime() {
  auto now = Clock::now();
  double dt = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  // the first two frames cover the start-up, not play
  if (++frames_ <= 2) return config_.fixedDt;
  figures_.Add(dt);
  return dt;
}

void SdlHost::Pace() {
  // without vsync, sleep to 60 Hz instead of spinning
  if (attaching_ || (renderer_ && renderer_->vsync())) return;
  pacer_.Wait();
}

bool SdlHost::Screenshot(Engine& engine, const std::string& path) {
  if (!renderer_) return false;
  // a window's picture is read as it is presented: ask for it, then draw now
  renderer_->SavePng(path);
  engine.Render();
  return renderer_->captureWritten();
}

std::string SdlHost::PreferencesFolder() {
#if defined(__linux__) && !defined(__ANDROID__)
  // SDL's own answer on Linux, but with the XDG rule for a relative XDG_DATA_HOME and
  // a reason when there is no folder
  return XdgDataFolder(config_.appName, preferencesError_);
#else
  std::string folder;
  if (char* pref = SDL_GetPrefPath(config_.appName.c_str(), config_.appName.c_str())) {
    folder = pref;
    SDL_free(pref);
  } else {
    preferencesError_ = SDL_GetError();
  }
  return folder;
#endif
}

std::string SdlHost::FormerPreferencesFolder() {
#if defined(__linux__) && !defined(__ANDROID__)
  return XdgFormerDataFolder(config_.appName);
#else
  return "";
#endif
}

std::string SdlHost::LanguageCode() {
  std::string code;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) code = locales[0].language;
    SDL_free(locales);
  }
  return code;
}

}  // namespace

std::unique_ptr<Host> MakeSdlHost(HostConfig config) { return std::make_unique<SdlHost>(std::move(config)); }

std::unique_ptr<Renderer> MakeOffscreenRenderer(int width, int height, PictureSource pictures) {
  return HeadlessRenderer::Make(width, height, std::move(pictures));
}

}  // namespace platform
