#pragma once
// Fireworks on the result screen, at a pace earned by the times of day reached.
#include "platform/behaviour.h"
#include "platform/particles.h"
#include "platform/prefab.h"

namespace game {

class FireworksEffectsManager : public platform::Behaviour {
  QB_BEHAVIOUR(FireworksEffectsManager)
 public:
  platform::Prefab mFireworksEffectsPref;
  platform::Vec2 mCreateRange{};
  platform::Vec2 CREATE_INTERVAL{};
  bool mEffectFlg = false;
  platform::Vec3 mCreatePos{};
  float mCreateInterval = 0;

  void EffectStart() {
    mEffectFlg = true;
    Init();
  }
  void Init();
  void Update() override;
};

class FireworksEffects : public platform::Behaviour {
  QB_BEHAVIOUR(FireworksEffects)
 public:
  // a light colour as the sparks show it: the same hue at full strength
  static platform::Color Vivid(platform::Color light);
  platform::Ref<platform::ParticleSystem> mEffect;
  float mMoveSpeed = 0;
  float mDestroyTime = 0;
  bool mEffectFlg = false;
  platform::Ref<platform::ParticleSystem> mAfterEffect;
  platform::Color mColor;
  float mWaitTime = 0.5f;
  std::vector<platform::Color> mColorAnimation;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  platform::Routine _EffectStop();
};

}  // namespace game
