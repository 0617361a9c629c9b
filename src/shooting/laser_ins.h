#pragma once
// Firing and reload of one turret. A singleton by base, but every caller reaches it
// through its touch area's reference: a versus scene holds one per player.
#include "core/singleton.h"
#include "platform/particles.h"
#include "platform/prefab.h"

namespace game {

class SyringeRote;
class Point;

class LaserIns : public SingletonBehaviour<LaserIns> {
  QB_BEHAVIOUR(LaserIns)
 public:
  float Speed = 0;  // kept with the turret's settings; the flight speed is the bullet's own
  float MoveInterval = 1;  // reload, seconds of game time
  platform::Ref<platform::ParticleSystem> ShotPa;
  platform::Prefab Bullet;
  platform::Ref<platform::GameObject> FiringPos;
  platform::Ref<SyringeRote> SyRoteSc;  // the barrel's swing ("Syringe": the barrel)
  platform::Ref<Point> PointSc;  // this turret's score
  bool ShootFlg = true;
  int Player = 0;  // the seat's number in a versus game (1 to 4); 0 in single play

  void Start() override;
  void CanShoot();

 private:
  void Fire();
  platform::Routine Reload();
};

}  // namespace game
