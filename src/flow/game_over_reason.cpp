#include "flow/game_over_reason.h"

#include "platform/assets.h"

#include "core/game_manager.h"

namespace game {

void GameOverReason::Update() {
  if (Shown.empty()) {
    auto gm = GameManager::Instance(engine());
    // the end of a game that was played here, not one left over from the scene before
    if (gm->NowGame) played_ = true;
    if (!played_ || !gm->GameFin) return;
    // once, when the game has just ended, as what ended it recorded it
    const bool poison = gm->EndReason == End::Poison;
    Shown = poison ? Poison : gm->EndReason == End::ThirdMiss ? Missed : TimeUp;
    Line->picture = engine().assets().Text(Shown, poison ? PoisonStyle : OtherStyle);
  }
  if (auto* cover = Cover.get()) Line->color.a = cover->color.a;
}

}  // namespace game
