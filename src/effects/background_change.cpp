#include "effects/background_change.h"

#include "platform/log.h"
#include "platform/time.h"

#include "core/game_manager.h"

namespace game {

void BackGroundSpChange::Start() {
  if (DammyBg) DammyBg->setEnabled(false);
  MainSp = gameObject().GetComponent<platform::SpriteRenderer>();
}

void BackGroundSpChange::Change() {
  if (IsChange) {
    WaitFlg = true;
    return;
  }
  if (bgSp.empty() || !DammyBg || !MainSp) {
    // a scene without its pictures keeps its background; the score still moves on
    engine().log().Error("BackGroundSpChange: no background pictures or sprites to change");
    return;
  }
  IsChange = true;
  DammyBg->setEnabled(true);
  DammyBg->color = platform::Color::White();
  DammyBg->picture = bgSp.at(Num);
  // the pictures cycle in array order
  Num = Num < static_cast<int>(bgSp.size()) - 1 ? Num + 1 : 0;
  // hidden under the outgoing picture until the fade uncovers it
  MainSp->picture = bgSp.at(Num);
  StartRoutine("Fade", Fade());
}

platform::Routine BackGroundSpChange::Fade() {
  // frame time, not real time: a pause holds the half-faded picture
  float Alpha = 1;
  do {
    Alpha -= engine().time().deltaTime();
    DammyBg->color = platform::Color::White(Alpha);
    co_await platform::NextFrame{};
  } while (Alpha >= 0);
  DammyBg->setEnabled(false);
  IsChange = false;
  if (WaitFlg) {
    Change();
    WaitFlg = false;
  }
}

void BackGroundChange::Update() {
  // the sprite on its own object, found once rather than searched every frame
  if (!MainSprite) MainSprite = gameObject().GetComponent<platform::SpriteRenderer>();
  const std::string& type = GameManager::Instance(engine())->Type;
  const bool top = type == "Type2B" || type == "Type4" || type == "Type4VS" || type == "Type2AVS";
  MainSprite->picture = top ? Top : Side;
}

}  // namespace game
