#pragma once
// The game as data: its sounds, its art and its scenes, registered with an engine.
#include "autoplay/auto_play.h"
#include "core/define.h"
#include "core/game_manager.h"
#include "platform/engine.h"

namespace content {

struct Settings {
  game::Mode mode = game::Mode::Nomal;
  bool modeGiven = false;  // the first game state takes this mode
  bool dev = false;        // the title shows the developer page's button
  bool showAds = false;    // grey stand-in strips where banners would be (layout checks)
};

// The scene the game opens with.
inline constexpr const char* kFirstScene = game::Define::SCENE_TITLE;

// The game's own player on an object kept over scene loads: it plays every game
// scene it meets, game after game (--autoplay). errorMs: its timing error; games:
// how many it plays before it leaves the result standing (0: no end).
game::AutoPlay& AddAutoPlay(platform::Engine& engine, float errorMs, uint64_t seed, int games = 0);

// The bot's settings that every one of it shares: its timing error, its own seed and
// the drop it fires.
void ConfigureBot(game::AutoPlay& bot, float errorMs, uint64_t seed);

// The attract mode's player: the same bot on a template, for one demo game.
platform::Prefab DemoPlayer(float errorMs, uint64_t seed);

// whether RegisterGame registers a scene of this name (the command line asks before
// anything is started)
bool IsSceneName(std::string_view name);

// Synthesizes the clips, hands the art to the engine and registers every scene.
void RegisterGame(platform::Engine& engine, const Settings& settings);

}  // namespace content
