#pragma once
// A picture that grows from nothing, holds a moment and fades out.
#include "core/singleton.h"

#include "platform/sprite.h"

namespace game {

class HitDesText : public SingletonBehaviour<HitDesText> {
  QB_BEHAVIOUR(HitDesText)
 public:
  float DesInterval = 0;  // kept with the template's settings; the hold is HOLD_TIME
  float UpSizeSpeed = 0;  // scale per second
  float FadeSpeed = 0;    // kept with the template's settings; the fade runs on frame time
  float TimeCounter = 0;
  float Size = 0;
  float Alpha = 1;
  platform::Ref<platform::SpriteRenderer> SpRen;
  bool FadeOut = false;

  static constexpr float FULL_SIZE = 1.5f;
  static constexpr float HOLD_TIME = 0.3f;

  void Start() override;
  void Update() override;

 private:
  platform::Routine Fade();
};

}  // namespace game
