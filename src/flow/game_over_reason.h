#pragma once
// Under the game-over picture, one line that says why the game ended: the poison
// puffer was shot, three fish got away, or the time ran out. It reads the reason the
// game state holds (GameManager::EndReason) when the game ends and fades in with the
// picture.
#include <string>

#include "platform/assets.h"
#include "platform/behaviour.h"
#include "platform/sprite.h"

namespace game {

class GameOverReason : public platform::Behaviour {
  QB_BEHAVIOUR(GameOverReason)
 public:
  platform::Ref<platform::SpriteRenderer> Line;   // the line's lettering
  platform::Ref<platform::SpriteRenderer> Cover;  // the game-over picture, whose opacity the line follows
  std::string Poison, Missed, TimeUp;             // the three texts, in the player's language
  platform::TextStyle PoisonStyle, OtherStyle;
  std::string Shown;                              // the text chosen, empty until the game ends

  void Update() override;

 private:
  bool played_ = false;
};

}  // namespace game
