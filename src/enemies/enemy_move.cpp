#include "enemies/enemy_move.h"

#include <cmath>

#include "audio/audio_manager.h"
#include "core/define.h"
#include "core/game_manager.h"
#include "enemies/life_control.h"
#include "enemies/limit_delete.h"
#include "platform/animator.h"
#include "platform/random.h"
#include "platform/sprite.h"
#include "platform/time.h"
#include "platform/trace.h"

namespace game {

namespace {


constexpr float kMissTextX = 7.5f;  // the miss text stands inside the edge the enemy left by

// per frame on purpose, not scaled by the frame time
constexpr float kDeathSpin = 1;
constexpr float kDeathShrink = 0.99f;

constexpr float kHitEffectLife = 2;
constexpr float kFallingGravity = 1;

void TraceEnemy(EnemyMove& e, const char* what) {
  auto& tr = e.engine().trace();
  if (!tr.enabled()) return;
  auto p = e.transform().position();
  tr.Event("enemy", {{"object", e.gameObject().name()},
                     {"what", what},
                     {"x", platform::Trace::Round(p.x)},
                     {"y", platform::Trace::Round(p.y)}});
}

}  // namespace

void EnemyMove::Awake() {
  Hit = false;
  Speed = engine().random().Range(SPEED.min, SPEED.max);
  Anime = gameObject().GetComponentRef<platform::Animator>();
  // not a target until it has entered the screen
  gameObject().setTag(Define::NONE);

  if (engine().sceneName() != Define::SCENE_GAME) {
    IsGameScene = false;
  } else if (IsGameScene && SpImage && GameManager::Instance(engine())->PlayMode == Mode::Special) {
    if (auto* sprite = gameObject().GetComponent<platform::SpriteRenderer>()) sprite->picture = SpImage;
  }
}

void EnemyMove::OnTriggerEnter2D(platform::Collider2D& other) {
  // A dying enemy keeps "None". The bullet switches the collider off as it calls Ded,
  // so today no contact follows a hit; Ded itself leaves the collider alone, and a
  // collider that is on again meets the screen area as a new contact, which must not
  // make a shot enemy a target a second time.
  if (IsHit) return;
  if (!other.gameObject().CompareTag(Define::SCREEN)) return;
  if (Good == POISON && !WhollyInView()) WaitsForView = true;
  else gameObject().setTag(ThisTag);
}

bool EnemyMove::WhollyInView() const {
  float half = 0;
  if (auto* sprite = gameObject().GetComponent<platform::SpriteRenderer>())
    half = sprite->size.x * std::fabs(transform().lossyScale().x) / 2;
  return std::fabs(transform().position().x) + half <= PlayArea::RIGHT;
}

void EnemyMove::Update() {
  auto gm = GameManager::Instance(engine());
  const bool nowGame = gm->NowGame;
  auto& tf = transform();

  if (nowGame) {
    const float dt = engine().time().deltaTime();
    Rad += Up * dt;
    // a fresh divisor every frame makes the wave jitter a little
    const float divisor = engine().random().Range(Length.min, Length.max);
    const platform::Vec3 velocity{Speed, std::sin(Rad) / divisor, 0};
    // a left flyer subtracts the whole velocity, so its wave is mirrored too
    if (CharaMove != 0) tf.setPosition(tf.position() + velocity * dt);
    else tf.setPosition(tf.position() - velocity * dt);
  }

  if (WaitsForView && !IsHit && WhollyInView()) {
    WaitsForView = false;
    gameObject().setTag(ThisTag);
  }

  if (Anime && Anime->enabled() != nowGame) Anime->setEnabled(nowGame);

  // a shot enemy goes on spinning after the end of the game, but not during a pause
  if (IsHit && (nowGame || gm->GameFin)) {
    tf.RotateZ(kDeathSpin);
    tf.setLocalScale(tf.localScale() * kDeathShrink);
  }

  if (!DesPosSelect()) return;
  engine().Destroy(gameObject());
  if (IsHit || !IsGameScene || Good == POISON) return;

  TraceEnemy(*this, "escape");
  // the cross first: on the third miss it ends the game (stopping every effect)
  // before the siren and the miss text
  LifeControl::Instance(engine())->CrossIns();
  AudioManager::Instance(engine())->PlaySEAt(AudioManager::SE_Siren, tf.position().x);
  const float textX = CharaMove != 0 ? kMissTextX : -kMissTextX;
  engine().Instantiate(MissText, platform::Vec3{textX, tf.position().y, 0}, platform::Vec3{});
}

bool EnemyMove::DesPosSelect() const {
  const platform::Vec3 p = transform().position();
  if (p.y < PlayArea::BOTTOM) return true;
  return CharaMove != 0 ? p.x > PlayArea::RIGHT : p.x < PlayArea::LEFT;
}

void EnemyMove::Ded() {
  TraceEnemy(*this, "hit");
  if (Good == POISON) LifeControl::Instance(engine())->Ded_Poizun();

  // The effect is decoration: a template without one still lets the enemy die
  // (otherwise it would fly on, shot, and cost a life when it escaped).
  if (Pa) {
    auto& effect = engine().Instantiate(Pa, transform().position(), platform::Vec3{});
    auto& limit = effect.AddComponent<LimitDelete>();
    limit.IsCount = true;
    limit.TimeLimit = kHitEffectLife;
  }

  if (auto* body = gameObject().GetComponent<platform::Rigidbody2D>()) body->setGravityScale(kFallingGravity);
  gameObject().setTag(Define::NONE);
  IsHit = true;
}

}  // namespace game
