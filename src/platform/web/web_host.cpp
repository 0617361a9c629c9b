// The browser host (see web_host.h).
#include "platform/web/web_host.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/sdl/late_libs.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/pixel_target.h"
#include "platform/sdl/pointers.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/software_renderer.h"

namespace {
platform::Log* gLog = nullptr;  // where a failed save of the records is said
bool gSaveFailureSaid = false;
}  // namespace

// called by the page when the browser's storage refused the records
extern "C" EMSCRIPTEN_KEEPALIVE void quilbery_records_not_saved() {
  if (gSaveFailureSaid) return;
  gSaveFailureSaid = true;
  if (gLog) gLog->Error("saved records could not be written to the browser's storage; they last only as long as this page");
}

// clang-format off
EM_JS(char*, quilbery_page_query, (), {
  var q = (typeof location !== 'undefined' && location.search) ? location.search.substring(1) : '';
  return allocateUTF8(q);
});

// Writes the records folder to the browser's storage. Writes asked for while one is
// under way are joined into one more after it.
EM_JS(void, quilbery_save_records, (), {
  var s = Module.quilberyRecords || (Module.quilberyRecords = { busy: false, again: false });
  if (s.busy) { s.again = true; return; }
  s.busy = true;
  var run = function() {
    FS.syncfs(false, function(err) {
      if (err) Module._quilbery_records_not_saved();
      if (s.again) { s.again = false; run(); } else { s.busy = false; }
    });
  };
  run();
});

EM_JS(void, quilbery_console_line, (const char* prefix, const char* text, int length), {
  console.log(UTF8ToString(prefix) + UTF8ToString(text, length));
});

// The history's back (Android's back key) becomes the game's back key: the page keeps
// one entry of its own in the history, and each back taken from it is counted and put
// back.
EM_JS(void, quilbery_trap_history_back, (), {
  if (typeof navigator === 'undefined' || !/Android/i.test(navigator.userAgent || '')) return;
  Module.quilberyBacks = 0;
  history.pushState({ quilbery: true }, '');
  window.addEventListener('popstate', function() {
    Module.quilberyBacks++;
    history.pushState({ quilbery: true }, '');
  });
});

EM_JS(int, quilbery_take_backs, (), {
  var n = Module.quilberyBacks || 0;
  Module.quilberyBacks = 0;
  return n;
});

EM_JS(void, quilbery_open_url, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener');
});

// true when the text went to the clipboard (the game then says so); false when the
// browser's share sheet took it
EM_JS(int, quilbery_share, (const char* text), {
  var t = UTF8ToString(text);
  if (navigator.share) {
    navigator.share({ text: t }).catch(function() {});
    return 0;
  }
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(t).catch(function() {});
    return 1;
  }
  return 0;
});

// Whether the page's WebGL runs on a GPU: a browser without one emulates it on the
// CPU (SwiftShader), dearer than the game's own drawing in software.
EM_JS(int, quilbery_webgl_on_gpu, (), {
  try {
    var c = document.createElement('canvas');
    var gl = c.getContext('webgl2', { failIfMajorPerformanceCaveat: true }) ||
             c.getContext('webgl', { failIfMajorPerformanceCaveat: true });
    if (!gl) return 0;
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    var name = String(info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER));
    var lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return /SwiftShader|llvmpipe|softpipe|Software/i.test(name) ? 0 : 1;
  } catch (e) {
    return 0;
  }
});

// Copies the changed rectangles of the game's picture (XRGB8888 rows) to the canvas:
// one picture of the canvas's size is kept, each rectangle's pixels are put into it
// in the canvas's byte order and only that rectangle is sent.
EM_JS(void, quilbery_present, (const void* pixels, int pitch, int w, int h, const int* rects, int count), {
  var canvas = Module.canvas;
  var s = Module.quilberyScreen;
  if (!s || s.w !== w || s.h !== h) {
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    var ctx = canvas.getContext('2d', { alpha: false });
    var image = ctx.createImageData(w, h);
    s = Module.quilberyScreen = { w: w, h: h, ctx: ctx, image: image, words: new Uint32Array(image.data.buffer) };
  }
  var src = HEAPU32, words = s.words, stride = pitch >> 2, base = pixels >> 2;
  for (var k = 0; k < count; k++) {
    var r = (rects >> 2) + 4 * k;
    var x0 = HEAP32[r], y0 = HEAP32[r + 1], rw = HEAP32[r + 2], rh = HEAP32[r + 3];
    for (var y = y0; y < y0 + rh; y++) {
      var from = base + y * stride + x0, to = y * w + x0;
      for (var x = 0; x < rw; x++) {
        var v = src[from + x];
        words[to + x] = 0xFF000000 | (v & 0xFF00) | ((v >>> 16) & 0xFF) | ((v & 0xFF) << 16);
      }
    }
    s.ctx.putImageData(s.image, 0, 0, x0, y0, rw, rh);
  }
});

// the page's size changes (a turn of the phone, a resized window) are noted for the
// next frame
EM_JS(void, quilbery_watch_resize, (), {
  Module.quilberyResized = false;
  var note = function() { Module.quilberyResized = true; };
  window.addEventListener('resize', note);
  window.addEventListener('orientationchange', note);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', note);
});

EM_JS(int, quilbery_take_resize, (), {
  var r = Module.quilberyResized;
  Module.quilberyResized = false;
  return r ? 1 : 0;
});

// the page learns when the game drew its first frame (its loading bar goes)
EM_JS(void, quilbery_first_frame, (), {
  var at = performance.now();
  console.log('first-frame ' + at.toFixed(1));
  if (Module.onFirstFrame) Module.onFirstFrame(at);
});
// clang-format on

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// The canvas as a software renderer's target: the frame is drawn into pixels of its
// own in the desktop's format, and what changed is copied to the canvas (SDL's own
// copy would send the whole canvas every frame, in another byte order than the game's
// drawing keeps). Its size is fixed: a resized page gets a new one.
void ShowOnCanvas(SDL_Surface* s, bool whole, const std::vector<SDL_Rect>& rects) {
  if (whole) {
    const SDL_Rect all{0, 0, s->w, s->h};
    quilbery_present(s->pixels, s->pitch, s->w, s->h, &all.x, 1);
  } else {
    quilbery_present(s->pixels, s->pitch, s->w, s->h, &rects[0].x, static_cast<int>(rects.size()));
  }
}

std::unique_ptr<SdlRenderer> CanvasRenderer(int w, int h, const PictureSource& pictures) {
  auto target = SurfaceTarget(w, h, SDL_PIXELFORMAT_RGB888, &ShowOnCanvas);
  if (!target) return nullptr;
  auto r = std::make_unique<SoftwareRenderer>(std::move(target), pictures);
  r->RefreshSize();  // the game lays out its screen by the size before the first frame
  return r;
}

std::string KeyName(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return "back";
    case SDLK_SPACE: return "space";
    case SDLK_t: return "t";
    case SDLK_KP_ENTER: return "return";
    default: break;
  }
  std::string n = SDL_GetKeyName(k);
  for (auto& c : n) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return n;
}

class WebHost final : public Host {
 public:
  explicit WebHost(HostConfig config) : config_(std::move(config)) {}
  ~WebHost() override {
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (ttfStarted_) Ttf().Quit();
    if (sdlStarted_) SDL_Quit();
  }

  bool Open() override {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail("cannot start SDL");
    sdlStarted_ = true;
    // The page sizes the canvas (the whole view, by its style); the window is its size
    // in the device's pixels, which the host keeps up with (see FollowCanvas). SDL is
    // told nothing of the ratio: its software drawing would be at the page's pixels.
    int w = config_.width, h = config_.height;
    CanvasPixels(w, h);
    quilbery_watch_resize();
    window_ = SDL_CreateWindow(config_.appName.c_str(), 0, 0, w, h, 0);
    if (!window_) return Fail("cannot make the canvas");
    if (Ttf().Init() != 0) return Fail("cannot start the font library");
    ttfStarted_ = true;
    quilbery_trap_history_back();
    return true;
  }

  void AttachLog(Log& log) override {
    gLog = &log;
    log.AddListener([](LogLevel l, std::string_view text) {
      SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, l == LogLevel::Error ? SDL_LOG_PRIORITY_ERROR : SDL_LOG_PRIORITY_INFO,
                     "%.*s", static_cast<int>(text.size()), text.data());
    });
  }

  void AttachAudio(Engine& engine) override {
    // The browser lets the page's sound start only after a touch or a key, and making
    // its audio context costs a sixth of a second on a busy machine: SDL's device is
    // opened once the first frame is shown (see OpenSound), and resumes on the first
    // touch. What plays before it keeps time silently.
    auto audio = SdlAudio::Open(&engine.time(), &engine.log(),
                                {.rate = 48000, .channels = 2, .bufferFrames = 1024, .openLater = true});
    audio_ = audio.get();
    engine.SetAudioBackend(std::move(audio));
  }

  void OpenSound() {
    if (!audio_ || !engine_) return;
    audio_->OutputDeviceAdded();
    if (!audio_->hasDevice()) engine_->log().Info("no audio device; playing silently");
  }

  bool Attach(Engine& engine, const std::function<void()>& firstFrame) override {
    (void)firstFrame;  // left to the first step
    engine_ = &engine;
    if (!audio_) AttachAudio(engine);
    // each write of the records reaches the browser's storage
    engine.store().OnSaved([] { web::SaveRecords(); });
    // WebGL on a GPU where the browser has one; else the game's own software drawing,
    // off screen in the desktop's pixel format, whose changes the host copies to the
    // canvas (SDL's own copy would send the whole canvas every frame, in another byte
    // order than the game's drawing keeps)
    int pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &pw, &ph);
    if (quilbery_webgl_on_gpu()) renderer_ = SdlRenderer::ForWindow(window_, config_.pictures, false);
    if (!renderer_ || renderer_->software()) {
      renderer_.reset();
      renderer_ = CanvasRenderer(pw, ph, config_.pictures);
      offscreen_ = true;
    }
    if (!renderer_) return Fail("cannot draw in the canvas");
    engine.system().screenWidth = pw;
    engine.system().screenHeight = ph;
    engine.system().touchScreen = SDL_GetNumTouchDevices() > 0;
    engine.log().Info(std::string(renderer_->software() ? "drawing in software" : "drawing with WebGL") + " at " +
                      std::to_string(pw) + " x " + std::to_string(ph));
    engine.SetRenderer(renderer_.get());
    engine.SetDrawing(true);
    return true;
  }

  void Detach(Engine& engine) override {
    audio_ = nullptr;
    engine.SetRenderer(nullptr);
    renderer_.reset();
    engine_ = nullptr;
  }

  bool PollEvents(Input& in) override {
    pointers_.NextFrame();
    if (quilbery_take_resize()) FollowCanvas();
    for (int n = quilbery_take_backs(); n > 0; --n) in.Queue({InputEvent::Kind::Key, 0, {}, "back"});
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) HandleEvent(ev, in);
    return true;
  }

  double FrameTime() override {
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    ++frames_;
    if (frames_ == 2) {
      quilbery_first_frame();
      OpenSound();
    }
    if (frames_ <= 2) return config_.fixedDt;  // the first two cover the start, not play
    if (config_.reportFrames) ReportFrame(dt);
    // a page in the background gets no frames: the first one back is not a long frame
    return dt > 0.25 ? config_.fixedDt : dt;
  }

  void Pace() override {}  // the browser's frame callback paces
  bool drawsEveryFrame() const override { return true; }
  bool Screenshot(Engine&, const std::string&) override { return false; }
  bool SetClipboard(const std::string& text) override { return quilbery_share(text.c_str()) != 0; }
  bool OpenUrl(const std::string& url) override {
    quilbery_open_url(url.c_str());
    return true;
  }
  std::string PreferencesFolder() override { return web::kRecordsFolder; }
  bool IsDesktop() const override { return false; }
  std::string LanguageCode() override {
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
      if (locales[0].language) code = locales[0].language;
      SDL_free(locales);
    }
    return code;
  }

 private:
  bool Fail(const std::string& what) {
    error_ = what + ": " + SDL_GetError();
    return false;
  }

  // the canvas's size on the page in the device's pixels (w, h kept when it has none)
  static void CanvasPixels(int& w, int& h) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    double ratio = emscripten_get_device_pixel_ratio();
    if (cssW >= 1 && cssH >= 1) {
      w = static_cast<int>(cssW * ratio + 0.5);
      h = static_cast<int>(cssH * ratio + 0.5);
    }
  }

  // The page was resized or turned: the window takes the canvas's new size, and the
  // renderer and the game theirs from it.
  void FollowCanvas() {
    int w = 0, h = 0, ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    w = ww;
    h = wh;
    CanvasPixels(w, h);
    if (w == ww && h == wh) return;
    SDL_SetWindowSize(window_, w, h);
    // an output drawn off screen has its size for life: a new one, whose pictures are
    // made again at the new size
    if (offscreen_ && engine_) {
      engine_->SetRenderer(nullptr);
      renderer_ = CanvasRenderer(w, h, config_.pictures);
      engine_->SetRenderer(renderer_.get());
      engine_->RebuildTextures();
    }
    // the renderer finds its new size as its next frame begins
    if (engine_) {
      engine_->system().screenWidth = w;
      engine_->system().screenHeight = h;
    }
  }

  // The frame intervals in ms, a console line of them every kReport frames: what a
  // test reads for the game's own frame rate.
  void ReportFrame(double dt) {
    intervals_[reported_++] = dt * 1000.0;
    if (reported_ < kReport) return;
    std::string line;
    line.reserve(kReport * 6);
    char number[16];
    for (size_t i = 0; i < kReport; ++i) {
      int n = std::snprintf(number, sizeof number, i ? ",%.2f" : "%.2f", intervals_[i]);
      line.append(number, static_cast<size_t>(n));
    }
    web::ConsoleLine("frames ", line);
    reported_ = 0;
  }

  void HandleEvent(const SDL_Event& ev, Input& in) {
    switch (ev.type) {
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          // the page went to the background (visibilitychange): the game pauses
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_FOCUS_LOST: in.Queue({InputEvent::Kind::Suspend, 0, {}, {}}); break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
            if (renderer_) renderer_->WindowExposed();
            break;
          default: break;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // a lost WebGL context: every texture is made again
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
        if (!ev.key.repeat) in.Queue({InputEvent::Kind::Key, 0, {}, KeyName(ev.key.keysym.sym)});
        break;
      default: break;
    }
  }

  static constexpr size_t kReport = 60;
  HostConfig config_;
  bool sdlStarted_ = false, ttfStarted_ = false;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  bool offscreen_ = false;  // drawn in software into pixels of its own, copied to the canvas
  SdlAudio* audio_ = nullptr;
  Engine* engine_ = nullptr;
  Pointers pointers_;
  Clock::time_point last_ = Clock::now();
  long frames_ = 0;
  std::array<double, kReport> intervals_{};
  size_t reported_ = 0;
};

EM_BOOL StepFrame(double, void* user) {
  auto* step = static_cast<std::function<bool()>*>(user);
  if ((*step)()) return EM_TRUE;
  delete step;
  return EM_FALSE;
}

}  // namespace

std::unique_ptr<Host> MakeWebHost(HostConfig config) { return std::make_unique<WebHost>(std::move(config)); }

namespace web {

std::string PageQuery() {
  char* q = quilbery_page_query();
  std::string out = q ? q : "";
  std::free(q);
  return out;
}

void RunEachAnimationFrame(std::function<bool()> step) {
  emscripten_request_animation_frame_loop(&StepFrame, new std::function<bool()>(std::move(step)));
}

void SaveRecords() { quilbery_save_records(); }

void ConsoleLine(std::string_view prefix, std::string_view line) {
  std::string p(prefix);
  quilbery_console_line(p.c_str(), line.data(), static_cast<int>(line.size()));
}

}  // namespace web

}  // namespace platform
