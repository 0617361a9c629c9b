#include "flow/first_games_hint.h"

#include "platform/sprite.h"
#include "platform/store.h"
#include "platform/time.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/records.h"

namespace game {

void FirstGamesHint::Start() {
  auto& store = engine().store();
  const int begun = store.GetInt(records::GAMES_BEGUN, 0);
  showing_ = begun < ShownGames;
  // counted only while it matters: a player past the first games writes nothing more
  // (a demo of the attract mode shows the line but is nobody's game)
  if (showing_ && !GameManager::Instance(engine())->DemoRunning) store.SetInt(records::GAMES_BEGUN, begun + 1);
  Line->SetActive(showing_);
}

void FirstGamesHint::Update() {
  if (!showing_ || !GameManager::Instance(engine())->NowGame) return;
  fade_ -= engine().time().deltaTime() / FadeSeconds;
  for (auto* child : Line->children())
    if (auto* s = child->GetComponent<platform::SpriteRenderer>()) s->color.a = std::max(0.0f, fade_);
  if (fade_ <= 0) {
    Line->SetActive(false);
    showing_ = false;
  }
}

}  // namespace game
