/*
 * Loading a registered scene in the Arena constructor fills its raw pointers, so a test can use
 * them as soon as the object exists. Tests shape a creature with Fish, place it with Release, step
 * the world and read results back from the trace by event name. The pointed-to objects belong to
 * the engine inside the same struct, and the scene callback captures this, so an Arena has to stay
 * where it was built.
 */
#pragma once
// A small game scene for the enemy and UFO tests: the game state, an audio manager
// that knows every sound the enemies use, the screen area, and (in single play)
// the life crosses with a real game-over text behind them.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/audio_manager.h"
#include "core/define.h"
#include "core/game_manager.h"
#include "enemies/enemy_move.h"
#include "enemies/life_control.h"
#include "flow/game_over_text.h"
#include "platform/animator.h"
#include "support/world.h"

namespace enemy_test {

using nlohmann::json;
using platform::GameObject;
using platform::Prefab;
using platform::Vec3;

// Order matters here: the first entry becomes the background music and the rest become the sound
// effects.
inline const char* const kSounds[] = {"Game_BGM", "Shot", "Hit", "Siren", "se_voice", "UFO", "UFO02", "UFOHit"};

struct FishSetup {
  std::string name = "Fish";
  // This goes into ThisTag, not onto the object, which carries NONE until it meets the screen
  // area.
  std::string tag = game::Define::ENEMY_GOOD;
  int good = 0;
  float speed = 3;
  // Zero gives level flight; another value adds the vertical wave.
  float up = 0;
  bool animator = false;
};

struct Arena {
  testing_support::World w;
  game::GameManager* gm = nullptr;
  game::AudioManager* audio = nullptr;
  game::LifeControl* life = nullptr;
  GameObject* endText = nullptr;
  std::array<GameObject*, 3> crosses{};
  // The builders are empty because tests find these clones by name, in the trace or in the engine.
  Prefab missText{"MissText", [](GameObject&) {}};
  Prefab hitEffect{"HitEffect", [](GameObject&) {}};

  explicit Arena(std::string scene = "GameScene", uint64_t seed = 1) : w(seed) {
    auto& e = w.engine;
    std::vector<const platform::AudioClip*> clips;
    for (const char* name : kSounds)
      clips.push_back(e.AddClip(platform::AudioClip{name, std::vector<float>(48000, 0.f), 48000}));
    // The clip list is local to the constructor, so the callback keeps a copy of it.
    e.RegisterScene(scene, [this, clips](platform::Engine& en) {
      gm = &en.CreateObject("GameManager").AddComponent<game::GameManager>();
      auto& am = en.CreateObject("AudioManager").AddComponent<game::AudioManager>();
      am.BGMList = {clips[0]};
      am.SEList.assign(clips.begin() + 1, clips.end());
      audio = &am;

      // the visible play area, a little inside the edges where enemies start
      auto& screen = en.CreateObject("Screen");
      screen.setTag(game::Define::SCREEN);
      screen.transform().setPosition({0, 2, 0});
      // Centred on (0, 2), the box spans x from -9 to 9 and y from -4 to 8.
      platform::Collider2D::Box(screen, {18, 12});

      auto& result = en.CreateObject("Result");
      auto& end = en.CreateObject("GameOver");
      end.transform().setPosition({0, 8, 0});
      end.AddComponent<platform::SpriteRenderer>();
      end.AddComponent<game::GameOverText>().Result = platform::Ref<GameObject>(result);
      endText = &end;

      auto& lives = en.CreateObject("LifeControl");
      life = &lives.AddComponent<game::LifeControl>();
      for (int i = 0; i < 3; ++i) {
        crosses[i] = &en.CreateObject("Cross" + std::to_string(i));
        life->Cross[i] = platform::Ref<GameObject>(*crosses[i]);
      }
      life->EndText = platform::Ref<GameObject>(end);
    });
    e.LoadScene(scene);
    w.Step(1);
    gm->NowGame = true;
  }

  Prefab Fish(const FishSetup& setup) {
    // Local copies let the builder capture the prefabs by value; naming the members in the lambda
    // would capture this and tie the prefab to the arena's lifetime.
    Prefab miss = missText, pa = hitEffect;
    return Prefab(setup.name, [setup, miss, pa](GameObject& o) {
      o.AddComponent<platform::SpriteRenderer>();
      if (setup.animator) o.AddComponent<platform::Animator>();
      platform::Collider2D::Box(o, {0.8f, 0.6f});
      o.AddComponent<platform::Rigidbody2D>().setGravityScale(0);
      auto& m = o.AddComponent<game::EnemyMove>();
      m.MissText = miss;
      m.Pa = pa;
      m.ThisTag = setup.tag;
      m.Good = setup.good;
      // Both parts are equal, so a test can work out the distance flown per frame.
      m.SPEED = {setup.speed, setup.speed};
      m.Up = setup.up;
    });
  }

  // released the way a spawner does: cloned, then given its direction
  game::EnemyMove& Release(const Prefab& p, Vec3 pos, int charaMove) {
    auto& o = w.engine.Instantiate(p, pos, Vec3{});
    auto* m = o.GetComponent<game::EnemyMove>();
    // No step has run since the clone was made, so its first flight step already uses this
    // direction.
    m->CharaMove = charaMove;
    return *m;
  }

  // the trace as parsed lines, in order
  std::vector<json> Lines() const { return testing_support::TraceLines(w.trace); }
  std::vector<json> Events(std::string_view name) const { return testing_support::Events(w.trace, name); }
  // Counts from the start of the trace, so the result accumulates over a test.
  int SoundCount(std::string_view name) const {
    int n = 0;
    for (auto& l : Events("sound"))
      if (l["name"] == name) ++n;
    return n;
  }
  int ShownCrosses() const {
    int n = 0;
    for (auto* c : crosses) n += c->activeSelf() ? 1 : 0;
    return n;
  }
};

}  // namespace enemy_test
