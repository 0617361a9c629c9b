#pragma once
// The judge pop-up: swells in, then rises and fades away over two seconds, its top
// kept under the HUD along the top of the screen.
#include "platform/behaviour.h"
#include "platform/sprite.h"

namespace game {

class PopUpObject : public platform::Behaviour {
  QB_BEHAVIOUR(PopUpObject)
 public:
  platform::Ref<platform::SpriteRenderer> MySprite;
  platform::Vec3 Size{};  // the scale the pop-up was made with
  // the highest its picture's top may reach (world y): under the HUD, whose plates it
  // would otherwise rise into and under; no limit by default
  float Ceiling = 1e9f;

  static constexpr float SWELL = 1.5f;
  static constexpr float SWELL_TIME = 0.17f;
  static constexpr float FADE_PER_SECOND = 0.5f;
  static constexpr float RISE_PER_SECOND = 1;

  void Start() override;
  void Update() override;

 private:
  // moved down as far as its top is above the ceiling at its present size
  void KeepUnderCeiling();
};

}  // namespace game
