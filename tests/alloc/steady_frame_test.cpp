// A game frame in its steady state allocates nothing, and a start without a sound
// device makes no sound: a binary of its own, since it counts every operator new of
// the process.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <new>

#include "content/art/art.h"
#include "content/game_content.h"
#include "enemies/back_fish.h"
#include "enemies/enemy_ins.h"
#include "enemies/enemy_move.h"
#include "enemies/item_move.h"
#include "enemies/personality_move.h"
#include "platform/engine.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/software_renderer.h"

// The replacement operators below pair malloc with free; gcc, seeing the test
// factories' new and delete inlined here, takes them for a mismatched pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
long g_allocations = 0;
// the largest single allocation; the test it serves expects no other thread to allocate
std::size_t g_largest = 0;
}  // namespace

void* operator new(std::size_t n) {
  ++g_allocations;
  g_largest = n > g_largest ? n : g_largest;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++g_allocations;
  g_largest = n > g_largest ? n : g_largest;
  return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

TEST(SteadyFrame, PlayAndDrawingAllocateNothing) {
  TTF_Init();
  platform::Engine engine(platform::EngineOptions{3, {}});
  content::RegisterGame(engine, {});
  engine.LoadScene("GameScene");
  for (int i = 0; i < 400; ++i) engine.Frame(1.0 / 60);  // into play, fish on screen
  // no new clones from here on, and the fish bob in place instead of escaping (an
  // escape is an event, with a clone of its own): what remains is the frame itself
  engine.FindObjectOfType<game::EnemyIns>()->gameObject().SetActive(false);
  auto fish = engine.FindObjectsOfType<game::EnemyMove>();
  ASSERT_FALSE(fish.empty());
  for (auto* f : fish) f->Speed = 0;
  // the scenery's own clones and swimmers are held too: a school that leaves is
  // followed by a new clone, and the octopus jets by itself
  engine.FindObjectOfType<game::BackFishIns>()->gameObject().SetActive(false);
  for (auto* s : engine.FindObjectsOfType<game::BackFishMove>()) s->setEnabled(false);
  for (auto* o : engine.FindObjectsOfType<game::PersonalityMove>()) o->setEnabled(false);
  // a spinning item fills the renderer's turned copies over its first turn (one per
  // angle step), which takes longer than the warm-up below: held still
  for (auto* spin : engine.FindObjectsOfType<game::ItemRote>()) spin->setEnabled(false);
  auto renderer = platform::SoftwareRenderer::Offscreen(648, 488, [](std::string_view n) { return content::ArtSvg(n); });
  engine.SetRenderer(renderer.get());
  engine.SetDrawing(true);
  // every picture rasterised, and the barrel turned through its whole arc once
  for (int i = 0; i < 240; ++i) engine.Frame(1.0 / 60);
  ASSERT_GT(engine.objectCount(), 20u);
  long before = g_allocations;
  for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(g_allocations - before, 0);
  engine.SetRenderer(nullptr);
}

TEST(Start, WithoutASoundDeviceNoSoundIsMade) {
  TTF_Init();
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
  platform::Engine engine(platform::EngineOptions{3, {}});
  auto audio = platform::SdlAudio::Open(&engine.time(), nullptr, {});
  ASSERT_FALSE(audio->hasDevice());
  engine.SetAudioBackend(std::move(audio));
  g_largest = 0;
  content::RegisterGame(engine, {});
  engine.LoadScene("TitleScene");
  for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
  // one clip's samples would be the largest block by far: the title music alone is megabytes
  EXPECT_LT(g_largest, std::size_t{256} << 10);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}
