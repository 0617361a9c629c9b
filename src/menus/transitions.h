#pragma once
// One change of scene at a time: while the fade or the shutter runs, nothing may
// start another or change the state of the game being left.
#include "platform/behaviour.h"

namespace game {

// the fade or the shutter is under way
bool TransitionRuns(platform::Engine& engine);

}  // namespace game
