#pragma once
// The game as data: its sounds, its art and its scenes, registered with an engine.
#include "core/game_manager.h"
#include "platform/engine.h"

namespace content {

struct Settings {
  game::Mode mode = game::Mode::Nomal;
  bool modeGiven = false;  // the first game state takes this mode
};

// Until the title exists, the game opens straight on the single-player scene.
inline constexpr const char* kFirstScene = "GameScene";

// Synthesizes the clips, hands the art to the engine and registers every scene.
void RegisterGame(platform::Engine& engine, const Settings& settings);

}  // namespace content
