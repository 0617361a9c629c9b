#include "app/runner.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <future>
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/script.h"
#include "content/art/art.h"
#include "content/game_content.h"
#include "core/game_manager.h"
#include "platform/engine.h"
#include "platform/raster_collector.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_renderer.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

int BadInput(const std::string& message) {
  std::fprintf(stderr, "quilbery: %s\n", message.c_str());
  return 2;
}

std::string PreferredLanguage() {
  std::string name = "Unknown";
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) name = platform::LanguageNameFromCode(locales[0].language);
    SDL_free(locales);
  }
  return name;
}

// The game state's fields, so the trace shows each change.
class StateTracer {
 public:
  explicit StateTracer(platform::Engine& e) : engine_(e) {}
  void operator()() {
    if (!engine_.trace().enabled()) return;
    if (!gm_) gm_.Reset(engine_.FindObjectOfType<game::GameManager>());
    game::GameManager* gm = gm_.get();
    if (!gm) return;
    Snapshot now{gm->NowGame, gm->GameFin, gm->VsMode, gm->TimeZone, gm->Vs, gm->ScreenOn, gm->UFOSEFlag,
                 gm->UFO02SEFlag, gm->PlayMode, gm->PlayState};
    if (had_ && now == last_) return;
    had_ = true;
    last_ = now;
    platform::Trace::Fields f;
    f["NowGame"] = now.nowGame;
    f["GameFin"] = now.gameFin;
    f["VsMode"] = now.vsMode;
    f["TimeZone"] = now.timeZone;
    f["Vs"] = now.vs;
    f["ScreenOn"] = now.screenOn;
    f["UFOSEFlag"] = now.ufo;
    f["UFO02SEFlag"] = now.ufo02;
    f["PlayMode"] = game::ModeName(now.mode);
    f["PlayState"] = game::StateName(now.state);
    engine_.trace().Event("state", f);
  }

 private:
  struct Snapshot {
    bool nowGame, gameFin, vsMode;
    int timeZone;
    bool vs, screenOn, ufo, ufo02;
    game::Mode mode;
    game::State state;
    bool operator==(const Snapshot&) const = default;
  };
  platform::Engine& engine_;
  platform::Ref<game::GameManager> gm_;
  Snapshot last_{};
  bool had_ = false;
};

// Turns timed script lines into input at the frame they fall in.
class ScriptPlayer {
 public:
  ScriptPlayer(platform::Engine& e, std::vector<ScriptAction> actions) : engine_(e), actions_(std::move(actions)) {}
  // feeds what is due by time t; false once a quit was met
  bool Feed(double t) {
    auto& in = engine_.input();
    for (int id : endNext_) in.Queue({platform::InputEvent::Kind::Up, id, {}, {}});
    endNext_.clear();
    while (next_ < actions_.size() && actions_[next_].time <= t + 1e-9) {
      const ScriptAction& a = actions_[next_++];
      using K = ScriptAction::Kind;
      switch (a.kind) {
        case K::Touch: Tap({a.x, a.y}); break;
        case K::Down: in.Queue({platform::InputEvent::Kind::Down, a.id, {a.x, a.y}, {}}); break;
        case K::Move: in.Queue({platform::InputEvent::Kind::Move, a.id, {a.x, a.y}, {}}); break;
        case K::Up: in.Queue({platform::InputEvent::Kind::Up, a.id, {}, {}}); break;
        case K::Key: in.Queue({platform::InputEvent::Kind::Key, 0, {}, a.name}); break;
        case K::Tap:
          if (platform::GameObject* o = engine_.Find(a.name)) Tap(engine_.ScreenPositionOf(*o));
          else engine_.log().Error("script line " + std::to_string(a.line) + ": no active object named " + a.name);
          break;
        case K::Quit: return false;
      }
    }
    return true;
  }

 private:
  void Tap(platform::Vec2 p) {
    // a tap begins now and ends the next frame; each gets its own touch id
    int id = kTapIds + (tapCount_++ % 64);
    engine_.input().Queue({platform::InputEvent::Kind::Down, id, p, {}});
    endNext_.push_back(id);
  }
  static constexpr int kTapIds = 1000;
  platform::Engine& engine_;
  std::vector<ScriptAction> actions_;
  size_t next_ = 0;
  std::vector<int> endNext_;
  int tapCount_ = 0;
};

std::string KeyName(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return "back";
    case SDLK_SPACE: return "space";
    case SDLK_t: return "t";
    default: break;
  }
  std::string n = SDL_GetKeyName(k);
  for (auto& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return n;
}

}  // namespace

int Run(const Options& o) {
  if (o.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  auto startTime = Clock::now();
  // a window will need the font: its lookup reads fontconfig's caches, so let it run
  // while SDL starts
  std::future<std::string> font;
  if (!o.headless) font = std::async(std::launch::async, platform::FindGameFont);
  ScriptResult script;
  if (!o.script.empty()) {
    script = LoadScript(o.script);
    if (!script.error.empty()) return BadInput(script.error);
  }

  // real touches come as touches only, and the mouse as touch 0, never both
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (o.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_Init(o.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return BadInput(std::string("cannot start SDL: ") + SDL_GetError());
  TTF_Init();

  std::string dataDir = o.dataDir;
  if (dataDir.empty()) {
    if (char* pref = SDL_GetPrefPath("Quilbery", "Quilbery")) {
      dataDir = pref;
      SDL_free(pref);
    }
  }
  unsigned long long seed = o.seedGiven ? o.seed
                            : o.headless ? 1
                                         : static_cast<unsigned long long>(Clock::now().time_since_epoch().count());
  int status = 0;
  {
    platform::Engine engine(platform::EngineOptions{seed, dataDir});
    engine.log().AddListener([](platform::LogLevel l, std::string_view text) {
      SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, l == platform::LogLevel::Error ? SDL_LOG_PRIORITY_ERROR
                                                                                   : SDL_LOG_PRIORITY_INFO,
                     "%.*s", static_cast<int>(text.size()), text.data());
    });
    if (!o.trace.empty() && !engine.trace().Open(o.trace)) return BadInput("cannot write the trace file " + o.trace);
    engine.system().languageName = o.lang.empty() ? PreferredLanguage() : o.lang;
    engine.system().screenWidth = o.windowW;
    engine.system().screenHeight = o.windowH;

    content::Settings settings;
    if (!o.mode.empty()) {
      settings.modeGiven = true;
      settings.mode = o.mode == "Hard" ? game::Mode::Hard : o.mode == "Special" ? game::Mode::Special : game::Mode::Nomal;
    }
    content::RegisterGame(engine, settings);
    std::string scene = o.scene.empty() ? content::kFirstScene : o.scene;
    if (!engine.HasScene(scene)) return BadInput("unknown scene '" + scene + "'");

    SDL_Window* window = nullptr;
    std::unique_ptr<platform::SdlRenderer> renderer;
    ScriptPlayer player(engine, script.actions);
    double elapsedFirst = 0;  // a windowed run has played its first frame before the loop
    auto svg = [](std::string_view name) { return content::ArtSvg(name); };
    if (o.headless) {
      if (!o.screenshots.empty()) renderer = platform::SdlRenderer::Offscreen(o.windowW, o.windowH, svg);
    } else {
      Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      window = SDL_CreateWindow("Quilbery", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.windowW, o.windowH, flags);
      if (!window) return BadInput(std::string("cannot open a window: ") + SDL_GetError());
      auto opened = std::chrono::duration<double, std::milli>(Clock::now() - startTime).count();
      engine.log().Info("window open after " + std::to_string(static_cast<int>(opened)) + " ms");
      if (auto audio = platform::SdlAudio::Open(512)) {
        engine.log().Info("audio at " + std::to_string(audio->sampleRate()) + " Hz, buffer latency " +
                          std::to_string(audio->latencySeconds() * 1000).substr(0, 4) + " ms");
        engine.SetAudioBackend(std::move(audio));
      } else {
        engine.log().Info("no audio device; playing silently");
      }
      // The first frame is played into a collector while the window's renderer is made:
      // the pictures it needs are rasterised meanwhile on worker threads.
      int pw = o.windowW, ph = o.windowH;
      SDL_GetWindowSizeInPixels(window, &pw, &ph);
      platform::RasterCollector collector(pw, ph);
      engine.SetRenderer(&collector);
      engine.SetDrawing(true);
      engine.AddFrameEndListener(StateTracer(engine));
      engine.LoadScene(scene);
      player.Feed(0);
      engine.Frame(1.0 / 60);
      elapsedFirst = 1.0 / 60;
      auto prefetch = platform::SdlRenderer::StartRasters(collector.requests(), svg);
      engine.SetRenderer(nullptr);
      renderer = platform::SdlRenderer::ForWindow(window, svg);
      if (!renderer) return BadInput(std::string("cannot draw in the window: ") + SDL_GetError());
      renderer->Adopt(std::move(prefetch));
    }
    engine.SetRenderer(renderer.get());
    if (o.headless) {
      engine.AddFrameEndListener(StateTracer(engine));
      engine.LoadScene(scene);
    }

    std::vector<Screenshot> pending = o.screenshots;
    auto shoot = [&](double t, bool atEnd) {
      for (auto it = pending.begin(); it != pending.end();) {
        bool due = it->at ? *it->at <= t + 1e-9 : atEnd;
        if (!due || !renderer) {
          ++it;
          continue;
        }
        engine.Render();
        if (!renderer->SavePng(it->path)) status = BadInput("cannot write the screenshot " + it->path);
        it = pending.erase(it);
      }
    };

    if (o.headless) {
      long frames = o.frames ? *o.frames : static_cast<long>(std::ceil((o.seconds ? *o.seconds : 30.0) / o.dt - 1e-9));
      for (long i = 0; i < frames; ++i) {
        double t = i * o.dt;
        bool go = player.Feed(t);
        engine.Frame(o.dt);
        shoot((i + 1) * o.dt, false);
        if (!go) break;
      }
      shoot(1e18, true);
    } else {
      engine.SetDrawing(true);
      bool running = true;
      auto last = Clock::now();
      double elapsed = elapsedFirst;
      long frame = 1;
      bool firstDrawn = false;
      std::vector<std::pair<SDL_FingerID, int>> fingers;
      auto toReference = [&](float wx, float wy) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        float sx = static_cast<float>(renderer->width()) / ww, sy = static_cast<float>(renderer->height()) / wh;
        platform::PixelRect v = engine.ViewRect();
        return platform::Vec2{(wx * sx - v.x) / v.w * platform::kReferenceWidth,
                              (wy * sy - v.y) / v.h * platform::kReferenceHeight};
      };
      auto fingerId = [&](SDL_FingerID f) {
        for (auto& p : fingers)
          if (p.first == f) return p.second;
        int id = 1 + static_cast<int>(fingers.size() % 32);
        fingers.emplace_back(f, id);
        return id;
      };
      while (running) {
        SDL_Event ev;
        auto& in = engine.input();
        while (SDL_PollEvent(&ev)) {
          switch (ev.type) {
            case SDL_QUIT: running = false; break;
            case SDL_MOUSEBUTTONDOWN:
              if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                in.Queue({platform::InputEvent::Kind::Down, 0, toReference(ev.button.x, ev.button.y), {}});
              break;
            case SDL_MOUSEMOTION:
              if (ev.motion.which != SDL_TOUCH_MOUSEID && (ev.motion.state & SDL_BUTTON_LMASK))
                in.Queue({platform::InputEvent::Kind::Move, 0, toReference(ev.motion.x, ev.motion.y), {}});
              break;
            case SDL_MOUSEBUTTONUP:
              if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                in.Queue({platform::InputEvent::Kind::Up, 0, {}, {}});
              break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
              int ww = 1, wh = 1;
              SDL_GetWindowSize(window, &ww, &wh);
              platform::Vec2 p = toReference(ev.tfinger.x * ww, ev.tfinger.y * wh);
              int id = fingerId(ev.tfinger.fingerId);
              auto kind = ev.type == SDL_FINGERDOWN ? platform::InputEvent::Kind::Down
                          : ev.type == SDL_FINGERUP ? platform::InputEvent::Kind::Up
                                                    : platform::InputEvent::Kind::Move;
              in.Queue({kind, id, p, {}});
              if (ev.type == SDL_FINGERUP)
                for (auto it = fingers.begin(); it != fingers.end(); ++it)
                  if (it->first == ev.tfinger.fingerId) {
                    fingers.erase(it);
                    break;
                  }
              break;
            }
            case SDL_KEYDOWN:
              if (!ev.key.repeat) {
                if (ev.key.keysym.sym == SDLK_F11 ||
                    (ev.key.keysym.sym == SDLK_RETURN && (ev.key.keysym.mod & KMOD_ALT))) {
                  bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                } else {
                  in.Queue({platform::InputEvent::Kind::Key, 0, {}, KeyName(ev.key.keysym.sym)});
                }
              }
              break;
            default: break;
          }
        }
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        if (frame == 1) dt = 1.0 / 60;
        if (!player.Feed(elapsed)) running = false;
        engine.Frame(dt);
        elapsed += dt;
        ++frame;
        if (!firstDrawn) {
          firstDrawn = true;
          auto ms = std::chrono::duration<double, std::milli>(Clock::now() - startTime).count();
          engine.log().Info("first frame drawn after " + std::to_string(static_cast<int>(ms)) + " ms");
        }
        shoot(elapsed, false);
        if ((o.frames && frame >= *o.frames) || (o.seconds && elapsed >= *o.seconds)) running = false;
        // without vsync, sleep to the frame time instead of spinning
        if (!renderer->vsync()) {
          double spent = std::chrono::duration<double>(Clock::now() - now).count();
          double wait = 1.0 / 60 - spent;
          if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
      }
      shoot(1e18, true);
    }
    engine.trace().Flush();
    engine.SetRenderer(nullptr);
    renderer.reset();
    if (window) SDL_DestroyWindow(window);
  }
  TTF_Quit();
  SDL_Quit();
  return status;
}

}  // namespace app
