#include "flow/game_over_text.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "effects/fireworks.h"
#include "platform/easing.h"
#include "platform/time.h"
#include "platform/trace.h"
#include "platform/tween.h"

namespace game {

namespace {
constexpr float kWaitingScale = 0.8f;
constexpr float kDropTo = 0;          // the picture lands at the centre line
constexpr float kFadePace = 2;        // times ActTime: opaque after about a second
constexpr float kResultAfterDrop = 1; // seconds the landed picture stays before the result
}  // namespace

void GameOverText::Start() {
  Result->SetActive(false);
  MainSprite = gameObject().GetComponentRef<platform::SpriteRenderer>();
  transform().setLocalScale({kWaitingScale, kWaitingScale, 1});
  MainSprite->color = platform::Color::White(Alphe);
}

void GameOverText::Finish() {
  // The result sequence removes this object when it shows the result. A call in that
  // last frame would only start sequences that die with the object; the result
  // already stands, so leave it as it is. (Later calls cannot reach here at all: the
  // callers hold Refs, which are empty once the object has gone.)
  if (gameObject().destroyPending()) return;
  auto audio = AudioManager::Instance(engine());
  audio->BGMFadeOut();
  // the sea comes up as the music goes: the result is never dead silent
  audio->PlayAmbience();
  auto gm = GameManager::Instance(engine());
  gm->NowGame = false;
  gm->GameFin = true;
  auto& tr = engine().trace();
  if (tr.enabled()) tr.Event("game_over", {{"object", gameObject().name()}});
  audio->StopALLSE();
  // A second call while the text stands starts a second drop, fade and result
  // sequence; the first one still shows the result on time and takes the rest with it.
  engine().tweens().MoveY(gameObject(), kDropTo, ActTime, platform::Ease::OutBounce);
  StartRoutine("FadeInSequence", FadeInSequence());
  StartRoutine("ResultSequence", ResultSequence());
}

platform::Routine GameOverText::FadeInSequence() {
  while (Alphe <= 1) {
    Alphe += kFadePace * ActTime * engine().time().deltaTime();
    MainSprite->color = platform::Color::White(Alphe);
    co_await platform::NextFrame{};
  }
}

platform::Routine GameOverText::ResultSequence() {
  co_await platform::Seconds{ActTime + kResultAfterDrop};
  // Effects stop before the panel shows: switching it on plays the new-record fanfare,
  // which must be heard (nothing else starts at that moment).
  AudioManager::Instance(engine())->StopALLSE();
  // The text goes at the end of this frame whatever fails below: while it stands, a
  // later Finish (a late drop on the poison enemy) would show the result a second time.
  engine().Destroy(gameObject());
  platform::Require(Result, "the GameOverText's Result").SetActive(true);
  auto& tr = engine().trace();
  if (tr.enabled()) tr.Event("result");
  platform::Require(FireEffect, "the GameOverText's FireEffect").EffectStart();
}

void FlashPanel::Start() {
  sprite_ = gameObject().GetComponentRef<platform::SpriteRenderer>();
  sprite_->color = platform::Color::White(0);
  FlashSpeed = 2;
  StartRoutine("Flash", Flash());
}

platform::Routine FlashPanel::Flash() {
  while (sprite_->color.a < 1) {
    sprite_->color.a += FlashSpeed * engine().time().deltaTime();
    co_await platform::NextFrame{};
  }
  while (sprite_->color.a > 0) {
    sprite_->color.a -= FlashSpeed * engine().time().deltaTime();
    co_await platform::NextFrame{};
  }
  engine().Destroy(gameObject());
}

}  // namespace game
