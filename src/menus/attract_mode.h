#pragma once
// Attract mode: a title left alone for a while plays a demo game by itself, with
// the game's own player; any touch or key brings the title back. A demo ends before
// its result, so it never saves a best score.
#include "platform/behaviour.h"
#include "platform/prefab.h"

namespace game {

class TitlePanel;

// Which game the next demo shows; lives in the running engine.
struct DemoTurn {
  unsigned next = 0;
};

// On the title: counts the seconds nobody touched anything.
class AttractMode : public platform::Behaviour {
  QB_BEHAVIOUR(AttractMode)
 public:
  float IdleSeconds = 20;
  float IdleTime = 0;
  // the demo's player: an object with the game's bot and an AttractDemo, kept over loads
  platform::Prefab Demo;
  // the title's small panels: a player reading one is no idle title
  std::vector<platform::Ref<TitlePanel>> Panels;
  void Update() override;
};

// Kept over scene loads while a demo runs: watches for a player and ends the demo.
// While it stands the game state says a demo is running.
class AttractDemo : public platform::Behaviour {
  QB_BEHAVIOUR(AttractDemo)
 public:
  float DemoSeconds = 60;  // a demo that nobody stops ends by itself after this long
  float Played = 0;
  bool Ending = false;
  // the bot's own touches carry ids from here on; every other touch is a player's
  int BotTouchIds = 3000;
  int BotTouchCount = 64;
  void Awake() override;
  void Update() override;
  void End(const char* why);
};

// a touch began or a key went down this frame, other than the bot's own touches
bool PlayerActed(platform::Engine& engine, int botFirstId, int botCount);

}  // namespace game
