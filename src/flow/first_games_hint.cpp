#include "flow/first_games_hint.h"

#include "platform/sprite.h"
#include "platform/store.h"
#include "platform/time.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/records.h"
#include "enemies/life_control.h"
#include "platform/system.h"

namespace game {

void FirstGamesHint::Start() {
  auto& store = engine().store();
  const int begun = store.GetInt(records::GAMES_BEGUN, 0);
  showing_ = firstGame_ = begun < ShownGames;
  // counted only while it matters: a player past the first games writes nothing more
  // (a demo of the attract mode shows the line but is nobody's game)
  if (showing_ && !GameManager::Instance(engine())->DemoRunning) store.SetInt(records::GAMES_BEGUN, begun + 1);
  Line->SetActive(showing_);
  const bool touch = engine().system().touchScreen;
  if (TouchWords) TouchWords->SetActive(touch);
  if (PointerWords) PointerWords->SetActive(!touch);
  if (LivesLabel) LivesLabel->SetActive(false);
}

void FirstGamesHint::Update() {
  if (firstGame_ && !livesShown_ && Lives && LivesLabel && Lives->Num > 0) {
    livesShown_ = true;
    livesLeft_ = LivesSeconds;
    LivesLabel->SetActive(true);
  }
  if (livesLeft_ > 0 && (livesLeft_ -= engine().time().deltaTime()) <= 0) LivesLabel->SetActive(false);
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
