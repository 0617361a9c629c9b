#pragma once
// The game as data: its art, its records' rules and its scenes, registered with an
// engine (the sounds are content/game_sounds.h, the game's own player content/bot.h).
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

// whether RegisterGame registers a scene of this name (the command line asks before
// anything is started)
bool IsSceneName(std::string_view name);

// Starts making the clips, hands the art to the engine and registers every scene.
void RegisterGame(platform::Engine& engine, const Settings& settings);

}  // namespace content
