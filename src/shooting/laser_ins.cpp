#include "shooting/laser_ins.h"

#include "audio/audio_manager.h"
#include "shooting/bullet_move.h"
#include "shooting/point.h"
#include "shooting/syringe_rote.h"

#include "platform/prefab.h"
#include "platform/trace.h"

namespace game {

void LaserIns::Start() {
  SyRoteSc = gameObject().GetComponent<SyringeRote>();
  PointSc = gameObject().GetComponent<Point>();
}

void LaserIns::CanShoot() {
  // requests are not queued: a touch during the reload is simply lost
  if (!SyRoteSc->Move || !ShootFlg) return;
  ShootFlg = false;
  SyRoteSc->Move = false;  // the aim stays fixed while the turret reloads
  Fire();
  ShotPa->Play();
}

void LaserIns::Fire() {
  AudioManager::Instance(engine())->PlaySEAt(AudioManager::SE_SHOT, transform().position().x);
  platform::GameObject& bullet =
      engine().Instantiate(Bullet, platform::Require(FiringPos, "the turret's FiringPos").transform().position(),
                         platform::Vec3{0, 0, 0});
  platform::Ref<BulletMove> move(bullet.GetComponent<BulletMove>());
  move->StartVelocity(SyRoteSc->Rad);
  move->PointSc = PointSc;  // the bullet's hits score for the turret that fired it
  auto& tr = engine().trace();
  if (tr.enabled())
    tr.Event("shot", {{"object", gameObject().name()}, {"angle", platform::Trace::Round(SyRoteSc->Rad)}});
  if (Player > 0 && tr.enabled()) tr.Event("vs_shot", {{"player", Player}});
  StartRoutine("Reload", Reload());
}

platform::Routine LaserIns::Reload() {
  // game time: a pause stretches the reload, the end of the game does not cut it short
  co_await platform::Seconds{MoveInterval};
  SyRoteSc->Move = true;
  ShootFlg = true;
}

}  // namespace game
