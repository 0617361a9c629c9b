#pragma once
#include "content/game_content.h"

namespace content {

// "GameScene2P" (players 2) and "GameScene4P" (players 4)
void BuildVersusScene(platform::Engine& engine, const Settings& settings, int players);

}  // namespace content
