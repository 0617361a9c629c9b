#pragma once
// The one way a game ends in a result: stop play, fade the music, drop the
// game-over picture in, and show the result 1.5 s later with the fireworks.
#include <string>

#include "core/game_end.h"
#include "platform/behaviour.h"
#include "platform/sprite.h"

namespace game {

class FireworksEffectsManager;

class GameOverText : public GameEnd {
  QB_BEHAVIOUR(GameOverText)
 public:
  platform::Ref<platform::GameObject> Result;
  platform::Ref<FireworksEffectsManager> FireEffect;
  platform::Ref<platform::SpriteRenderer> MainSprite;
  float Alphe = 0;  // the opacity being faded in ("Alphe": alpha)
  float ActTime = 0.5f;

  void Start() override;
  void Finish() override;

 private:
  platform::Routine FadeInSequence();
  platform::Routine ResultSequence();
};

// A sprite that flashes in and out once, then removes itself.
class FlashPanel : public platform::Behaviour {
  QB_BEHAVIOUR(FlashPanel)
 public:
  platform::Ref<platform::GameObject> MianCamera;  // the main camera ("Mian": main)
  std::string Mothername;  // its parent's name
  float FlashSpeed = 2;

  void Start() override;

 private:
  platform::Routine Flash();
  platform::Ref<platform::SpriteRenderer> sprite_;  // the flashing sprite on the same object
};

}  // namespace game
