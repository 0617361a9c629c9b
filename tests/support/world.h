#pragma once
// A small headless world for behaviour tests: an engine without window or
// device, its trace and error log captured, and frame stepping. Every frame is
// followed by the engine's own checks (Engine::Validate), and a test whose world
// logged an error fails unless it said it expects errors (ExpectErrors).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "platform/engine.h"
#include "trace_reader.h"

namespace testing_support {

struct World {
  platform::Engine engine;
  std::string trace;                // JSON lines, as --trace writes them
  std::vector<std::string> errors;  // error lines of the log
  std::vector<std::string> infos;

  explicit World(uint64_t seed = 1) : engine(platform::EngineOptions{seed, {}}) {
    engine.trace().CaptureTo(&trace);
    engine.log().AddListener([this](platform::LogLevel l, std::string_view t) {
      (l == platform::LogLevel::Error ? errors : infos).emplace_back(t);
    });
  }
  ~World() {
    std::string unexpected;
    size_t count = 0;
    for (auto& e : errors) {
      bool allowed = false;
      for (auto& f : expected_) allowed |= e.find(f) != std::string::npos;
      if (!allowed) {
        unexpected += "\n  " + e;
        ++count;
      }
    }
    if (count) ADD_FAILURE() << count << " error(s) logged that the test does not expect:" << unexpected;
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  // This test provokes errors on purpose: those that contain `fragment` (any, when it
  // is empty) do not fail it. The test checks them itself.
  void ExpectErrors(std::string fragment = {}) { expected_.push_back(std::move(fragment)); }

  // frames of dt real seconds (the game clock follows at its speed factor)
  void Step(int frames = 1, double dt = 1.0 / 60) {
    for (int i = 0; i < frames; ++i) {
      engine.Frame(dt);
      engine.Validate();
    }
  }
  void StepSeconds(double seconds, double dt = 1.0 / 60) { Step(static_cast<int>(seconds / dt + 0.5), dt); }
  // a touch that begins on the named object this frame and ends the next
  void Tap(const std::string& name) {
    platform::GameObject* o = engine.Find(name);
    ASSERT_NE(o, nullptr) << name;
    engine.input().Queue({platform::InputEvent::Kind::Down, 7, engine.ScreenPositionOf(*o), {}});
    Step();
    engine.input().Queue({platform::InputEvent::Kind::Up, 7, {}, {}});
    Step();
  }

  // a GameManager object, built and awake
  game::GameManager& AddGameManager() {
    game::GameManager* gm = nullptr;
    engine.Build([&] { gm = &engine.CreateObject("GameManager").AddComponent<game::GameManager>(); });
    return *gm;
  }
  // an AudioManager holding silent clips of these names (music 10 s, effects 1 s long)
  game::AudioManager& AddAudioManager(std::initializer_list<const char*> effects,
                                      std::initializer_list<const char*> music = {"Game_BGM"}) {
    std::vector<const platform::AudioClip*> se, bgm;
    for (const char* n : effects) se.push_back(engine.AddClip(platform::AudioClip{n, std::vector<float>(48000, 0.f), 48000}));
    for (const char* n : music) bgm.push_back(engine.AddClip(platform::AudioClip{n, std::vector<float>(480000, 0.f), 48000}));
    game::AudioManager* am = nullptr;
    engine.Build([&] {
      am = &engine.CreateObject("AudioManager").AddComponent<game::AudioManager>();
      am->SEList = se;
      am->BGMList = bgm;
    });
    return *am;
  }
  // the trace lines of one event, parsed
  std::vector<nlohmann::json> TraceEvents(const std::string& name) const { return Events(trace, name); }
  bool TraceHas(const std::string& fragment) const { return trace.find(fragment) != std::string::npos; }
  bool ErrorsHave(const std::string& fragment) const {
    for (auto& e : errors)
      if (e.find(fragment) != std::string::npos) return true;
    return false;
  }

 private:
  std::vector<std::string> expected_;
};

}  // namespace testing_support
