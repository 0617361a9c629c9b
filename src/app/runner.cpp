#include "app/runner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/numbers.h"
#include "app/outputs.h"
#include "app/script.h"
#include "content/art/art.h"
#include "content/bot.h"
#include "content/game_content.h"
#include "core/game_manager.h"
#include "core/records.h"
#include "core/versus_seats.h"
#include "platform/engine.h"
#include "platform/memory.h"
#include "platform/host.h"
#include "platform/null/null_host.h"
#include "platform/quit_signals.h"
#include "platform/records_move.h"
#include "platform/sdl/sdl_host.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/web_host.h"
#endif

namespace app {

namespace {

// As early as the program can tell (before main, once its libraries are loaded): the
// start-up times in the log count from here.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

int BadInput(const std::string& message) {
  std::fprintf(stderr, "quilbery: %s\n", message.c_str());
  return kExitBadInput;
}

// The environment refused (no display, no window, no renderer): not the player's input.
int EnvironmentFailure(const std::string& message) {
  std::fprintf(stderr, "quilbery: %s\n", message.c_str());
  return kExitEnvironment;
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
          else engine_.log().Error("script line " + std::to_string(a.line) + ": no active object named " + Quote(a.name));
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

// One run of the game: each Step plays one frame, so a desktop loop and a
// browser's frame callback drive it alike. Nothing in it blocks.
class Session {
 public:
  Session(platform::Engine& engine, platform::Host& host, const Options& o, std::vector<ScriptAction> script)
      : engine_(engine), host_(host), o_(o), player_(engine, std::move(script)), pending_(o.screenshots) {
    if (o.frames || o.headless) frameLimit_ = HeadlessFrames(o);
  }

  // false: the host could not make its renderer (the environment's fault)
  bool Start(const std::string& scene) {
    engine_.AddFrameEndListener(StateTracer(engine_));
    engine_.LoadScene(scene);
    return host_.Attach(engine_, [this] { going_ = PlayFrame(); });
  }

  // plays one frame; false once the run is over
  bool Step() {
    if (!going_) return false;
    going_ = PlayFrame();
    if (going_) host_.Pace();
    return going_;
  }

  // the end of the run: last screenshots, the trace, the renderer; the exit status
  int Finish() {
    Shoot(1e18, true);
    // the last save waits a while for a game that holds the lock; a best that is in
    // no file is said, and the run did not do what it should
    platform::Store::Unsaved lost = engine_.store().Close(kExitLockWait);
    if (lost.any && (lost.best || engine_.store().keeping())) {
      std::string line = "saved records not written (" + lost.why + "): " + lost.keys + " lost";
      if (lost.best) status_ = EnvironmentFailure(line);
      else engine_.log().Error(line);
    }
    if (!engine_.trace().Close())
      status_ = EnvironmentFailure("writing the trace file " + Quote(o_.trace) + " failed: " + engine_.trace().error());
    host_.Detach(engine_);
    return status_;
  }

 private:
  bool PlayFrame() {
    if (frameLimit_ && frame_ >= *frameLimit_) return false;
    bool open = host_.PollEvents(engine_.input());
    double dt = host_.FrameTime();
    bool go = player_.Feed(PlayedSeconds());
    engine_.Frame(dt);
    ++frame_;
    elapsed_ += dt;
    // once start-up's work is done, and every second after: what a scene's build, a
    // picture popping in through its sizes or a panel's raster freed would stay
    // resident otherwise (megabytes, once the first full-window picture raised glibc's
    // own thresholds), and the next such moment would stack on it. It takes a fraction
    // of a millisecond; by the wall clock, so a headless minute is not slowed.
    const auto now = std::chrono::steady_clock::now();
    if (frame_ == kTrimFirst || now - lastTrim_ >= kTrimEvery) {
      platform::ReturnFreeMemory();
      lastTrim_ = now;
    }
    // the first frame a window shows (its very first was played while its renderer started)
    if (frame_ == 2 && host_.drawsEveryFrame()) {
      auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
      engine_.log().Info("first frame drawn after " + std::to_string(static_cast<int>(ms)) + " ms");
    }
    Shoot(PlayedSeconds(), false);
    // a window run's trace is read while it plays (and after a kill): each frame's lines
    // reach the file with the frame; a frame that traced nothing costs no write
    if (!o_.headless) engine_.trace().Flush();
    if (!open || !go) return false;
    if (frameLimit_ && frame_ >= *frameLimit_) return false;
    if (!o_.headless && o_.seconds && elapsed_ >= *o_.seconds) return false;
    return true;
  }

  static constexpr std::chrono::seconds kExitLockWait{2};
  static constexpr long kTrimFirst = 60;
  static constexpr std::chrono::seconds kTrimEvery{1};
  std::chrono::steady_clock::time_point lastTrim_ = std::chrono::steady_clock::now();
  // game seconds played so far; a fixed frame time counts frames, so no sum drifts
  double PlayedSeconds() const { return o_.headless ? frame_ * o_.dt : elapsed_; }

  void Shoot(double t, bool atEnd) {
    for (auto it = pending_.begin(); it != pending_.end();) {
      bool due = it->at ? *it->at <= t + 1e-9 : atEnd;
      if (!due) {
        ++it;
        continue;
      }
      // through a temp file: a full disk leaves no half a picture under the name
      std::string why = WriteWhole(
          it->path, [&](const std::string& temp) { return host_.Screenshot(engine_, temp); }, kPngEnding);
      if (!why.empty()) status_ = EnvironmentFailure("cannot write the screenshot " + Quote(it->path) + ": " + why);
      it = pending_.erase(it);
    }
  }

  platform::Engine& engine_;
  platform::Host& host_;
  const Options& o_;
  ScriptPlayer player_;
  std::vector<Screenshot> pending_;
  std::optional<long> frameLimit_;
  long frame_ = 0;
  double elapsed_ = 0;
  bool going_ = true;
  int status_ = 0;
  std::chrono::steady_clock::time_point started_ = kProgramStart;
};

std::unique_ptr<platform::Host> MakeHost(const Options& o) {
  platform::HostConfig config;
  config.width = o.windowW;
  config.height = o.windowH;
  config.fullscreen = o.fullscreen;
  config.sizeGiven = o.windowGiven;
  config.stateFolder = o.dataDir;
  config.pictures = [](std::string_view name) { return content::ArtSvg(name); };
  config.iconPicture = "app_icon";
  config.started = kProgramStart;
  config.reportFrames = o.trace == kStandardOutput;
#ifdef __EMSCRIPTEN__
  if (!o.headless) return platform::MakeWebHost(std::move(config));
#else
  if (!o.headless) return platform::MakeSdlHost(std::move(config));
#endif
  config.fixedDt = o.dt;
  platform::NullHost::RendererFactory offscreen;
  if (!o.screenshots.empty())
    offscreen = [w = o.windowW, h = o.windowH, pictures = config.pictures] {
      return platform::MakeOffscreenRenderer(w, h, pictures);
    };
  return std::make_unique<platform::NullHost>(std::move(config), std::move(offscreen));
}

// What one run holds, in the order it is made; a browser's frame callback keeps it
// after Run has returned.
struct RunState {
  ScriptResult script;
  std::unique_ptr<platform::Host> host;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<Session> session;
};

// everything up to the first frame; a status when the run ends before it
std::optional<int> Prepare(const Options& o, RunState& run) {
  platform::CatchQuitSignals();
  // Every option is checked before anything is opened: the scene, the script, the
  // outputs (which the records' folder is needed for). The bot plays games, not menus:
  // without --scene it starts on the game itself.
  std::string scene = !o.scene.empty() ? o.scene : o.autoplay ? game::Define::SCENE_GAME : content::kFirstScene;
  if (!content::IsSceneName(scene)) return BadInput("unknown scene " + Quote(scene));
  if (!o.script.empty()) {
    run.script = LoadScript(o.script);
    if (!run.script.error.empty()) return BadInput(run.script.error);
  }
  run.host = MakeHost(o);
  platform::Host* h = run.host.get();
  std::string dataDir = o.dataDir.empty() ? h->PreferencesFolder() : o.dataDir;
  std::vector<std::string> shots;
  for (const Screenshot& s : o.screenshots) shots.push_back(s.path);
  std::string outputs = CheckOutputs(o.trace, shots, dataDir);
  // the folder an earlier version kept them in holds records too until they are moved
  const std::string former = o.dataDir.empty() && !dataDir.empty() ? h->FormerPreferencesFolder() : "";
  if (outputs.empty() && !former.empty()) outputs = CheckOutputs(o.trace, shots, former);
  if (!outputs.empty()) return BadInput(outputs);
  platform::RecordsMove move = platform::MoveFormerRecords(former, dataDir, game::records::MergeOf);
  dataDir = move.folder;

  if (!h->Open()) return EnvironmentFailure(h->error());
  unsigned long long seed =
      o.seedGiven ? o.seed
      : o.headless ? 1
                   : static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  // the records are opened once the log and the trace listen: what is wrong with the
  // file must reach both
  run.engine = std::make_unique<platform::Engine>(platform::EngineOptions{seed, {}});
  platform::Engine& engine = *run.engine;
  h->AttachLog(engine.log());
#ifdef __EMSCRIPTEN__
  // a page's standard output is its console, where each line is marked as the trace's
  if (o.trace == kStandardOutput)
    engine.trace().SendTo([](std::string_view line) { platform::web::ConsoleLine("trace ", line); });
  else
#endif
  if (!o.trace.empty() && !engine.trace().Open(o.trace)) return BadInput("cannot write the trace file " + Quote(o.trace));
  for (const platform::RecordsMove::Line& line : move.said) {
    if (line.error) engine.log().Error(line.text);
    else engine.log().Info(line.text);
  }
  if (dataDir.empty()) engine.store().OpenNowhere(h->preferencesError(), &engine.log());
  else engine.store().Open(dataDir, &engine.log());
  engine.system().languageName =
      LanguageOfRun(o.lang, engine.store().GetInt(game::records::LANGUAGE), h->LanguageCode());
  engine.system().screenWidth = o.windowW;
  engine.system().screenHeight = o.windowH;

  content::Settings settings;
  if (!o.mode.empty()) {
    settings.modeGiven = true;
    game::ModeFromName(o.mode, settings.mode);  // the command line has checked the name
  }
  settings.showAds = o.showAds;
  settings.dev = o.dev;
  // the device first: the game's sounds are made for it, and not at all without one
  h->AttachAudio(engine);
  content::RegisterGame(engine, settings);
  if (o.autoplay) content::AddAutoPlay(engine, static_cast<float>(o.autoplayErrorMs), seed, o.autoplayGames);
  auto& seats = engine.ClassState<game::VersusSeats>();
  for (int seat : o.cpuSeats) seats.cpuErrorMs[static_cast<size_t>(seat - 1)] = static_cast<float>(o.cpuErrorMs);
  // seats named here stand over those the records keep
  if (!o.cpuSeats.empty()) seats.settled = true;
  // the desktop has no share sheet: a shared text goes to the clipboard
  engine.system().openUrl = [h](const std::string& url) { h->OpenUrl(url); };
  engine.system().share = [h](const std::string& text) { return h->SetClipboard(text); };
  engine.system().desktop = h->IsDesktop();
  if (h->IsDesktop()) engine.system().quit = [] { platform::AskToQuit(); };
  if (!engine.HasScene(scene)) return BadInput("unknown scene " + Quote(scene));

  run.session = std::make_unique<Session>(engine, *h, o, run.script.actions);
  if (!run.session->Start(scene)) {
    h->Detach(engine);
    return EnvironmentFailure(h->error());
  }
  return std::nullopt;
}

}  // namespace

int Run(const Options& o) {
#ifdef __EMSCRIPTEN__
  // The page's frames play it after this returns: the run and its options are kept.
  auto* kept = new Options(o);
  auto* run = new RunState();
  if (std::optional<int> status = Prepare(*kept, *run)) return *status;
  platform::web::RunEachAnimationFrame([run] {
    if (run->session->Step()) return true;
    run->session->Finish();
    return false;
  });
  return kExitOk;
#else
  RunState run;
  if (std::optional<int> status = Prepare(o, run)) return *status;
  while (run.session->Step()) {
  }
  return run.session->Finish();
#endif
}

}  // namespace app
