#pragma once
// What ends a game in a result, as the behaviours below the game's flow see it. The
// game-over line (flow/game_over_text.h) is the one ending; the life display and the
// clock end a game through this, and say why in GameManager::EndReason.
#include "platform/behaviour.h"

namespace game {

class GameEnd : public platform::Behaviour {
 public:
  // stop play and show the end, then the result
  virtual void Finish() = 0;
};

}  // namespace game
