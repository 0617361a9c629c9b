// Frame costs of the game scene: logic + physics with many live enemies and
// bullets, drawing to the off-screen target, the result screen at the fastest
// firework pace, and the time from start to the first drawn frame.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <memory>

// under callgrind --collect-atstart=no only ResultAfterAGame's timed frames are counted
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "content/art/art.h"
#include "content/game_content.h"
#include "content/templates.h"
#include "core/game_manager.h"
#include "effects/fireworks.h"
#include "enemies/enemy_ins.h"
#include "enemies/enemy_move.h"
#include "enemies/life_control.h"
#include "flow/game_over_text.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/software_renderer.h"
#include "shooting/bullet_move.h"
#include "shooting/point.h"

namespace {

using namespace platform;

constexpr double kDt = 1.0 / 60;

std::string Svg(std::string_view name) { return content::ArtSvg(name); }

// The single-player scene in play, with n live objects: half enemies, half bullets.
// Everything is put back between timed stretches, so the count holds.
struct Scene {
  Engine engine{EngineOptions{7, {}}};
  content::GameTemplates t;
  struct Slot {
    Ref<GameObject> object;
    Vec3 at;
    bool enemy;
  };
  std::vector<Slot> slots;

  explicit Scene(int n) {
    content::RegisterGame(engine, {});
    engine.LoadScene("GameScene");
    engine.Frame(kDt);
    // play without the countdown, the spawner or lives, so the count stays put
    if (auto* ins = engine.FindObjectOfType<game::EnemyIns>()) ins->gameObject().SetActive(false);
    if (auto* life = engine.FindObjectOfType<game::LifeControl>()) life->gameObject().SetActive(false);
    // fish never become targets, so bullets pass through them: contacts are still
    // found each step, but the scene does not fill with hit effects
    if (auto* screen = engine.Find("Screen")) screen->GetComponent<Collider2D>()->setEnabled(false);
    t = content::MakeGameTemplates(engine);
    auto& rnd = engine.random();
    for (int i = 0; i < n; ++i) {
      bool enemy = i % 2 == 0;
      Vec3 at = enemy ? Vec3{rnd.Range(-6.0f, 6.0f), rnd.Range(-1.5f, 3.5f), 5}
                      : Vec3{rnd.Range(-9.0f, 9.0f), rnd.Range(-4.5f, 2.0f), 0};
      slots.push_back({{}, at, enemy});
    }
    Reset();
    engine.Frame(kDt);
    game::GameManager::Instance(engine)->NowGame = true;
  }
  void Reset() {
    size_t i = 0;
    for (auto& s : slots) {
      GameObject* o = s.object.get();
      if (o && s.enemy && o->GetComponent<game::EnemyMove>()->IsHit) {
        engine.Destroy(*o);
        o = nullptr;
      }
      if (!o) {
        o = &engine.Instantiate(s.enemy ? t.insects[i % t.insects.size()] : t.bullet, s.at, Vec3{});
        if (!s.enemy) o->GetComponent<game::BulletMove>()->StartVelocity(90);
        s.object.Reset(o);
      }
      o->transform().setPosition(s.at);
      ++i;
    }
  }
};

void LogicAndPhysics(benchmark::State& state) {
  Scene s(static_cast<int>(state.range(0)));
  long frame = 0;
  for (auto _ : state) {
    // bullets rise 6 units between resets: all stay in flight
    if (++frame % 20 == 0) {
      state.PauseTiming();
      s.Reset();
      state.ResumeTiming();
    }
    s.engine.Frame(kDt);
  }
  state.counters["objects"] = static_cast<double>(s.engine.objectCount());
}
BENCHMARK(LogicAndPhysics)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void Drawing(benchmark::State& state) {
  TTF_Init();
  Scene s(static_cast<int>(state.range(0)));
  int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
  auto renderer = SoftwareRenderer::Offscreen(w, h, Svg);
  s.engine.SetRenderer(renderer.get());
  s.engine.Render();  // rasterise every picture once, outside the timing
  for (auto _ : state) s.engine.Render();
  s.engine.SetRenderer(nullptr);
}
BENCHMARK(Drawing)
    ->Args({10, 648, 488})
    ->Args({100, 648, 488})
    ->Args({1000, 648, 488})
    ->Args({10, 1334, 750})
    ->Args({100, 1334, 750})
    ->Args({1000, 1334, 750})
    ->Unit(benchmark::kMillisecond);

// The result screen with rockets launched every 0.2 to 0.5 s: frame and drawing.
void ResultFireworks(benchmark::State& state) {
  TTF_Init();
  Scene s(0);
  auto* point = s.engine.FindObjectOfType<game::Point>();
  point->ChangeNum = 3;
  game::GameOverText* over = s.engine.FindObjectOfType<game::GameOverText>();
  over->Finish();
  for (int i = 0; i < 600; ++i) s.engine.Frame(kDt);  // the display is in full swing
  auto renderer = SoftwareRenderer::Offscreen(1334, 750, Svg);
  s.engine.SetRenderer(renderer.get());
  s.engine.SetDrawing(state.range(0) != 0);
  long particles = 0, frames = 0;
  for (auto _ : state) {
    s.engine.Frame(kDt);
    state.PauseTiming();
    for (auto* o : s.engine.FindObjectOfType<game::FireworksEffectsManager>()->gameObject().children())
      for (auto* c : o->children())
        if (auto* p = c->GetComponent<ParticleSystem>()) particles += p->particleCount();
    ++frames;
    state.ResumeTiming();
  }
  state.counters["particles"] = frames ? static_cast<double>(particles) / frames : 0;
  s.engine.SetRenderer(nullptr);
}
BENCHMARK(ResultFireworks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);  // logic only, then with drawing

// The result screen as a game reaches it, with its densest fireworks (three times of
// day on the way, as the whole-game redraw test plays it), drawn at w x h redrawing
// what changed: a frame of logic and drawing, and what each frame redrew.
void ResultAfterAGame(benchmark::State& state) {
  TTF_Init();
  Engine engine{EngineOptions{3, {}}};
  content::RegisterGame(engine, {});
  engine.LoadScene("GameScene");
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  auto renderer = SoftwareRenderer::Offscreen(w, h, Svg, SDL_PIXELFORMAT_RGB888);
  engine.SetRenderer(renderer.get());
  engine.SetDrawing(true);
  // fire twice a second until the game ends (at 31.5 s), then 10 s into the result
  for (int f = 0; f < 60 * 42; ++f) {
    if (f % 30 == 0) engine.input().Queue({InputEvent::Kind::Key, 0, {}, "return"});
    if (f == 360 || f == 540 || f == 720) engine.FindObjectOfType<game::Point>()->ScoreUp(5000);
    engine.Frame(kDt);
  }
  long redrawn = 0, frames = 0, rects = 0;
  CALLGRIND_TOGGLE_COLLECT;
  for (auto _ : state) {
    engine.Frame(kDt);
    redrawn += renderer->lastRedrawnArea();
    rects += static_cast<long>(renderer->lastRectCount());
    ++frames;
  }
  CALLGRIND_TOGGLE_COLLECT;
  state.counters["redrawn%"] = frames ? 100.0 * static_cast<double>(redrawn) / (static_cast<double>(frames) * w * h) : 0;
  state.counters["rects"] = frames ? static_cast<double>(rects) / static_cast<double>(frames) : 0;
  engine.SetRenderer(nullptr);
}
BENCHMARK(ResultAfterAGame)->Args({1334, 750})->Args({2560, 1440})->Unit(benchmark::kMillisecond)->Iterations(600);

// From nothing to the first complete frame at 1334 x 750: sounds synthesized, scene
// built, every picture of the frame rasterised.
void StartToFirstFrame(benchmark::State& state) {
  TTF_Init();
  for (auto _ : state) {
    Engine engine(EngineOptions{1, {}});
    auto renderer = SoftwareRenderer::Offscreen(1334, 750, Svg);
    engine.SetRenderer(renderer.get());
    engine.SetDrawing(true);
    content::RegisterGame(engine, {});
    engine.LoadScene("GameScene");
    engine.Frame(kDt);
    engine.SetRenderer(nullptr);
  }
}
BENCHMARK(StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
