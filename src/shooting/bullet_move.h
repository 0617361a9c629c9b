#pragma once
// A bullet: flies straight along the barrel angle it was fired at, passes through
// what it hits, and decides what each contact is worth.
#include "platform/behaviour.h"
#include "platform/physics.h"

namespace game {

class Point;

class BulletMove : public platform::Behaviour {
  QB_BEHAVIOUR(BulletMove)
 public:
  platform::Ref<Point> PointSc;  // the score of the turret that fired it
  float SPEED = 0;               // world units per second
  platform::Vec3 Vec{};          // last frame's velocity
  int Combo = 0;                 // good enemies this bullet has scored on

  static constexpr float REMOVE_BAND = 10;  // removed once |y| passes this
  static constexpr int BASE_POINTS = 200;
  static constexpr int COMBO_POINTS = 50;  // added for each earlier good hit
  static constexpr int UFO_POINTS = 3000;
  static constexpr int UFO_POPUP = 4;

  void StartVelocity(float angle);
  void Update() override;
  void OnTriggerEnter2D(platform::Collider2D& c) override;

 private:
  // the book's first catch of a fish of this number
  void Collect(int number);
};

}  // namespace game
