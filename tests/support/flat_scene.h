#pragma once
// A scene of flat-coloured sprites drawn off-screen, redrawing what changed or (the
// reference) everything, with a count of how often each picture's SVG was asked for.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/software_renderer.h"
#include "world.h"

namespace testing_support {

// Art of one flat colour per name ("ff0000" is red): pixels that say which was drawn.
inline std::string FlatArt(std::string_view hex) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\" fill=\"#" +
         std::string(hex) + "\"/></svg>";
}

// FlatArt that counts how often each name was asked for (from any thread).
struct CountingArt {
  std::mutex lock;
  std::map<std::string, int> asked;
  std::string operator()(std::string_view hex) {
    {
      std::lock_guard<std::mutex> hold(lock);
      ++asked[std::string(hex)];
    }
    return FlatArt(hex);
  }
};

struct FlatSprite {
  const char* name;
  const char* colour;  // its picture's name
  platform::Vec3 at;
  platform::Vec2 size;
  float alpha = 1;
};

struct FlatScene {
  World w;
  std::shared_ptr<CountingArt> art = std::make_shared<CountingArt>();
  std::unique_ptr<platform::SoftwareRenderer> r;
  std::map<std::string, platform::GameObject*> objects;

  FlatScene(int width, int height, bool everything, std::initializer_list<FlatSprite> sprites,
            Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    if (!TTF_WasInit()) TTF_Init();
    r = platform::SoftwareRenderer::Offscreen(width, height, [a = art](std::string_view name) { return (*a)(name); }, format);
    r->SetRedrawEverything(everything);
    auto& e = w.engine;
    e.SetRenderer(r.get());
    e.Build([&] {
      e.CreateObject("Main Camera").transform().setLocalPosition({0, 0, -10});
      for (const FlatSprite& s : sprites) {
        auto& o = e.CreateObject(s.name);
        o.transform().setLocalPosition(s.at);
        o.AddComponent<platform::SpriteRenderer>(e.assets().Svg(s.colour), s.size).color = platform::Color{1, 1, 1, s.alpha};
        objects[s.name] = &o;
      }
    });
    e.SetDrawing(true);
  }
  ~FlatScene() { w.engine.SetRenderer(nullptr); }
  platform::Transform& operator[](const std::string& name) { return objects.at(name)->transform(); }
};

// Steps both scenes `frames` times, moving them alike by move(scene, frame), and
// fails at the first frame whose redraw of what changed differs from the full redraw.
// Returns in how many frames the ready layers stood for at least readyOps operations.
template <class Move>
long StepAlikeAndCompare(FlatScene& full, FlatScene& part, int frames, size_t readyOps, Move&& move) {
  std::vector<Uint32> a, b;
  long ready = 0;
  for (int f = 0; f < frames; ++f) {
    for (FlatScene* s : {&full, &part}) {
      move(*s, f);
      s->w.Step();
    }
    ready += part.r->lastReadyLayers() >= readyOps;
    EXPECT_TRUE(full.r->ReadPixels(a));
    EXPECT_TRUE(part.r->ReadPixels(b));
    EXPECT_EQ(a, b) << "frame " << f;
    if (a != b) break;
  }
  return ready;
}

}  // namespace testing_support
