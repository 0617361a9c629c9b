#include "shooting/battery_move.h"

#include <cmath>

#include "core/game_manager.h"
#include "platform/easing.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace game {

void BatteryMove::Start() {
  bool special = GameManager::Instance(engine())->PlayMode == Mode::Special;
  // Outside the Special mode the base stays put; the rest of the set-up still runs
  // so the right base is shown and the wheels stand still.
  if (!special) engine().Destroy(*this);
  // starting at MoveTime puts the first move Interval seconds into play
  TimeCounter = MoveTime;
  DodaiSp->SetActive(special);
  DodaiDef->SetActive(!special);
  AnimeEnd();
  TankPos = transform().position().x;
}

void BatteryMove::Update() {
  auto gm = GameManager::Instance(engine());
  if (!gm->NowGame || gm->PlayMode != Mode::Special) return;
  TimeCounter += engine().time().deltaTime();
  if (TimeCounter > Interval + MoveTime) {
    PosNum += 1;
    TimeCounter = 0;
    if (PosNum >= static_cast<int>(Pos.size())) PosNum = 0;
    MoveStart(PosNum);
  }
  if (MoveFlag) {
    float x = transform().position().x;
    Anime->speed = std::fabs(TankPos - x) * SpeedSaport;
    TankPos = x;
  }
}

void BatteryMove::MoveStart(int marker) {
  float to = Pos[static_cast<size_t>(marker)]->transform().position().x;
  MoveFlag = true;
  Anime->setEnabled(true);
  // the behaviour may be gone before the glide ends; the completion must not dangle
  platform::Ref<BatteryMove> self(this);
  engine().tweens().MoveX(gameObject(), to, MoveTime, platform::Ease::OutExpo,
                          {.onComplete = [self] {
                            if (self) self->AnimeEnd();
                          }});
}

void BatteryMove::AnimeEnd() {
  MoveFlag = false;
  Anime->setEnabled(false);
}

}  // namespace game
