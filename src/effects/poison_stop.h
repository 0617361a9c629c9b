#pragma once
// The moment the poison puffer is shot: the play field stands still for a breath under
// a purple tint while its POISON word pops up, so that the end of the game explains
// itself before the game-over picture drops in. Carried by the puffer's hit effect.
#include "platform/behaviour.h"
#include "platform/ui.h"

namespace game {

class PoisonStop : public platform::Behaviour {
  QB_BEHAVIOUR(PoisonStop)
 public:
  platform::Ref<platform::GameObject> Word;  // the POISON lettering, a child of the effect
  float FreezeSeconds = 0.7f;                // real seconds the field stands still
  float TintAlpha = 0.32f;
  platform::Color TintColor = platform::Color::Hex(0x8E4FB8);

  void Start() override;
  void Update() override;
  // removed while the field still stands (the scene left): the clock runs again
  void OnDestroy() override;

 private:
  platform::Ref<platform::UIImage> tint_;
  float real_ = 0;       // real seconds since the hit
  bool frozen_ = false;  // this effect stopped the clock and still owes its restart
};

}  // namespace game
