#pragma once
// The bonus UFO: a wide arc (pattern 0) or a small darting, blinking saucer (any other pattern).
#include <string>

#include "platform/behaviour.h"
#include "platform/physics.h"
#include "platform/prefab.h"
#include "platform/sprite.h"

namespace game {

class UFOMove : public platform::Behaviour {
  QB_BEHAVIOUR(UFOMove)
 public:
  // MovePattern values the spawner writes; any value other than the default counts as special
  static constexpr int PATTERN_DEFAULT = 0;
  static constexpr int PATTERN_SPECIAL = 1;

  platform::Prefab BreakEffect;
  std::string ThisTag = "Special";
  int MovePattern = 0;
  platform::Ref<platform::GameObject> AfterimageEffect;
  float Angle_up = 1;
  platform::Ref<platform::SpriteRenderer> MySprite;
  platform::Ref<platform::Collider2D> MyCollider;
  platform::Vec3 StartPos{};
  bool HitFlg = false;
  bool IsReverse = false;
  bool MoveFlg = false;
  float Angle = 0;
  float radius = 20.5f;
  float ScreenOverPos = 15;
  float BreakPaDeleteTime = 2;
  float MoveInterval = 0.2f;
  float MoveTimeCounter = 0;
  float UFOTime = 0;
  float UFOImpermanentStopTime = 0;
  float UFOImpermanentIntervalTime = 0;
  float UFOLifeTime = 10;
  platform::Vec3 Vec{};

  void Init();
  void Fade();
  void Ded();
  void Update() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;

 private:
  int TracePattern() const;
  void TraceEvent(const char* what);
  void SetOpacity(float a);
  float Opacity() const;
  void MoveDef();
  void MoveSp();
  platform::Routine ColorChange(bool IsOn);
  platform::Routine FadeIn();
  platform::Routine FadeOut();
};

}  // namespace game
