#include "enemies/stealth.h"

#include "platform/time.h"
#include "platform/random.h"

#include "core/define.h"
#include "core/game_manager.h"
#include "enemies/enemy_move.h"

namespace game {

namespace {

constexpr float kStartAchMax = 1.1f;  // a start a little above full holds at full at once
constexpr int kFadingOut = 0, kFadingIn = 1;
// the blinking of Stealth keeps going on the title, where no game is in progress

}  // namespace

void EnemyStealth::Awake() {
  EnemyMove = gameObject().GetComponentRef<game::EnemyMove>();
  EnemyRenderer = gameObject().GetComponentRef<platform::SpriteRenderer>();
  // random opacity and phase, so a group does not blink in step
  Ach = engine().random().Range(0.0f, kStartAchMax);
  State = engine().random().Range(kFadingOut, kFadingIn);
}

void EnemyStealth::Update() {
  // The opacity steps are per frame and go on in a pause; the holds count game time.
  if (EnemyMove && EnemyMove->Hit) {
    Ach = 1;
  } else if (State == kFadingIn) {
    if (Ach >= AchMaxValue) {
      Ach = AchMaxValue;
      Timer += engine().time().deltaTime();
      if (Timer >= StayMaxTimer) {
        Timer = 0;
        State = kFadingOut;
      }
    } else {
      Ach += AchValue;
    }
  } else if (State == kFadingOut) {
    if (Ach <= AchMinValue) {
      Ach = AchMinValue;
      Timer += engine().time().deltaTime();
      if (Timer >= StayMinTimer) {
        Timer = 0;
        State = kFadingIn;
      }
    } else {
      Ach -= AchValue;
    }
  }
  if (EnemyRenderer) EnemyRenderer->color.a = Ach;
}

void Stealth::Awake() {
  MainSprite = gameObject().GetComponentRef<platform::SpriteRenderer>();
  StartRoutine("ColorChange", ColorChange(false));
}

void Stealth::BulletHit() {
  // a shot enemy shows itself fully while it falls
  StopAllRoutines();
  StartRoutine("ColorChange", ColorChange(true));
}

platform::Routine Stealth::ColorChange(bool IsOn) {
  if (!MainSprite) co_return;
  Alphe = MainSprite->color.a;
  // about one second from end to end, on game time
  if (IsOn) {
    while (Alphe <= 1) {
      Alphe += engine().time().deltaTime();
      MainSprite->color = platform::Color::White(Alphe);
      co_await platform::NextFrame{};
    }
  } else {
    while (Alphe >= 0) {
      Alphe -= engine().time().deltaTime();
      MainSprite->color = platform::Color::White(Alphe);
      co_await platform::NextFrame{};
    }
  }
  co_await platform::Seconds{Stealthinterval};
  if (engine().sceneName() == Define::SCENE_TITLE || GameManager::Instance(engine())->NowGame)
    StartRoutine("ColorChange", ColorChange(!IsOn));
}

}  // namespace game
