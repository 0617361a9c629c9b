#include "flow/game_over_reason.h"

#include "core/game_manager.h"
#include "enemies/enemy_move.h"
#include "enemies/life_control.h"

namespace game {

void GameOverReason::Update() {
  if (Shown.empty()) {
    auto gm = GameManager::Instance(engine());
    // the end of a game that was played here, not one left over from the scene before
    if (gm->NowGame) played_ = true;
    if (!played_ || !gm->GameFin) return;
    // once, when the game has just ended: what ended it is still there to see
    bool poison = false;
    for (EnemyMove* e : engine().FindObjectsOfType<EnemyMove>())
      if (e->Good == EnemyMove::POISON && e->IsHit) poison = true;
    const LifeControl* life = engine().FindObjectOfType<LifeControl>();
    const bool missed = life && life->Num > 2;
    Shown = poison ? Poison : missed ? Missed : TimeUp;
    Line->picture = engine().assets().Text(Shown, poison ? PoisonStyle : OtherStyle);
  }
  if (auto* cover = Cover.get()) Line->color.a = cover->color.a;
}

}  // namespace game
