#pragma once
// The living world around a game: the time-of-day backgrounds, the camels on the
// ridge with their high point, and the ambient creatures.
#include "platform/engine.h"

namespace game {
class BackGroundSpChange;
class CamelIns;
}  // namespace game

namespace content {

// The background object with its fade cover; starts on the first time of day.
game::BackGroundSpChange& BuildTimeOfDay(platform::Engine& e);
// The camel spawner, its two looks and the high point marker on the ridge.
game::CamelIns& BuildCamels(platform::Engine& e);
// The creatures around a game: fireflies on the dunes, a far school of fish that
// keeps crossing, a crab that follows the turret's base and a tumbleweed.
void BuildAmbient(platform::Engine& e, platform::GameObject& turretBase);
// One far school: a leader with followers, for BackFishIns.
platform::Prefab BackSchool();

}  // namespace content
