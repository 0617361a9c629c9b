#pragma once
// The game's own player as the content sets it up: on an object of its own for
// --autoplay, on a versus seat's CPU, and on the attract mode's demo.
#include <cstdint>

#include "autoplay/auto_play.h"
#include "platform/engine.h"

namespace content {

// The game's own player on an object kept over scene loads: it plays every game
// scene it meets, game after game (--autoplay). errorMs: its timing error; games:
// how many it plays before it leaves the result standing (0: no end).
game::AutoPlay& AddAutoPlay(platform::Engine& engine, float errorMs, uint64_t seed, int games = 0);

// The bot's settings that every one of it shares: its timing error, its own seed and
// the drop it fires.
void ConfigureBot(game::AutoPlay& bot, float errorMs, uint64_t seed);

// The attract mode's player: the same bot on a template, for one demo game.
platform::Prefab DemoPlayer(float errorMs, uint64_t seed);

}  // namespace content
