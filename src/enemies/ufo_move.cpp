#include "enemies/ufo_move.h"

#include "platform/random.h"
#include "platform/time.h"
#include "platform/trace.h"

#include <cmath>

#include "audio/audio_manager.h"
#include "core/define.h"
#include "core/game_manager.h"
#include "enemies/limit_delete.h"

namespace game {

namespace {

constexpr float kReverseChance = 0.5f;
constexpr float kReverseStartAngle = 180;

constexpr platform::Vec3 kSpecialScale{0.7f, 0.7f, 1};
constexpr float kMinLifeTime = 0.3f, kMaxLifeTime = 3;

// per frame on purpose, not scaled by the frame time
constexpr float kDeathSpin = 1;
constexpr float kDeathShrink = 0.99f;
constexpr float kBottom = -6;
constexpr float kFallingGravity = 1;

// every dash heads back toward the middle of the view, and is never a crawl
constexpr float kMiddleX = 0, kMiddleY = 1;
constexpr float kDashMaxX = 15, kDashMaxY = 6;
constexpr float kDashMinSpeed = 8;  // |vx| + |vy|, before the factor below
constexpr float kDashFactor = 1.5f;
constexpr float kMinStop = 0.01f, kMaxStop = 0.1f;
constexpr float kMinDash = 0.1f, kMaxDash = 0.5f;

constexpr float kFadeSpeed = 2;   // opacity per second: about half a second each way
constexpr float kBlinkSpeed = 4;  // about a quarter of a second each way
constexpr float kMinBlinkWait = 0.5f, kMaxBlinkWait = 1;
// under half opacity the saucer cannot be hit
constexpr float kHittableOpacity = 0.5f;

}  // namespace

int UFOMove::TracePattern() const { return MovePattern == PATTERN_DEFAULT ? PATTERN_DEFAULT : PATTERN_SPECIAL; }

void UFOMove::TraceEvent(const char* what) {
  auto& tr = engine().trace();
  if (tr.enabled()) tr.Event("ufo", {{"pattern", TracePattern()}, {"what", what}});
}

void UFOMove::SetOpacity(float a) {
  if (MySprite) MySprite->color = platform::Color::White(a);
}

float UFOMove::Opacity() const { return MySprite ? MySprite->color.a : 1.0f; }

void UFOMove::Init() {
  MySprite = gameObject().GetComponentRef<platform::SpriteRenderer>();
  MyCollider = gameObject().GetComponentRef<platform::Collider2D>();

  if (MovePattern == PATTERN_DEFAULT) {
    // the template's place is the centre of the circle the arc is cut from
    StartPos = transform().position();
    if (engine().random().Value() < kReverseChance) {
      IsReverse = true;
      Angle = kReverseStartAngle;
      Angle_up = -Angle_up;
    }
    return;
  }

  AudioManager::Instance(engine())->PlaySE(AudioManager::SE_UFO02);
  GameManager::Instance(engine())->UFO02SEFlag = true;
  // a target from its first frame, wherever it appears
  gameObject().setTag(ThisTag);
  // the first moving frame starts a dash at once
  UFOImpermanentIntervalTime = 0;
  MoveTimeCounter = MoveInterval;
  transform().setLocalScale(kSpecialScale);
  UFOLifeTime = engine().random().Range(kMinLifeTime, kMaxLifeTime);
  TraceEvent("enter");
}

void UFOMove::OnTriggerEnter2D(platform::Collider2D& other) {
  // A shot UFO stays "None". The darting UFO is a target from its first frame, so a
  // drop can meet it in the very physics step in which it first touches the screen
  // area; when the hit is delivered first, this entry would make it a target again
  // and start the arc's hum.
  if (HitFlg) return;
  if (!other.gameObject().CompareTag(Define::SCREEN) || gameObject().tag() == ThisTag) return;
  gameObject().setTag(ThisTag);
  AudioManager::Instance(engine())->PlaySE(AudioManager::SE_UFO);
  GameManager::Instance(engine())->UFOSEFlag = true;
  TraceEvent("enter");
}

void UFOMove::Update() {
  // the end of a game leaves the UFO where it is; a shot one falls with its body alone
  if (!GameManager::Instance(engine())->NowGame) return;

  if (HitFlg) {
    auto& tf = transform();
    tf.RotateZ(kDeathSpin);
    tf.setLocalScale(tf.localScale() * kDeathShrink);
    if (tf.position().y < kBottom) engine().Destroy(gameObject());
    return;
  }

  if (MovePattern == PATTERN_DEFAULT) MoveDef();
  else MoveSp();
}

void UFOMove::MoveDef() {
  Angle += Angle_up * engine().time().deltaTime();
  const float rad = Angle * platform::kDegToRad;
  transform().setPosition(StartPos + platform::Vec3{std::cos(rad), std::sin(rad), 0} * radius);

  const float x = transform().position().x;
  if ((!IsReverse && x < -ScreenOverPos) || (IsReverse && x > ScreenOverPos)) {
    AudioManager::Instance(engine())->StopSE(AudioManager::SE_UFO);
    GameManager::Instance(engine())->UFOSEFlag = false;
    engine().Destroy(gameObject());
    TraceEvent("leave");
  }
}

void UFOMove::MoveSp() {
  if (!MoveFlg) return;
  const float dt = engine().time().deltaTime();
  auto& rnd = engine().random();

  MoveTimeCounter += dt;
  if (MoveTimeCounter > MoveInterval) {
    UFOImpermanentStopTime += dt;
    if (UFOImpermanentStopTime > UFOImpermanentIntervalTime) {
      const platform::Vec3 p = transform().position();
      do {
        Vec.x = p.x < kMiddleX ? rnd.Range(0.0f, kDashMaxX) : rnd.Range(-kDashMaxX, 0.0f);
        Vec.y = p.y < kMiddleY ? rnd.Range(0.0f, kDashMaxY) : rnd.Range(-kDashMaxY, 0.0f);
      } while (std::abs(Vec.x) + std::abs(Vec.y) < kDashMinSpeed);
      Vec.z = 0;
      MoveTimeCounter = 0;
      UFOImpermanentStopTime = 0;
      UFOImpermanentIntervalTime = rnd.Range(kMinStop, kMaxStop);
      MoveInterval = rnd.Range(kMinDash, kMaxDash);
    }
  }

  // it moves during a dash and on the frame a new one starts; a stop holds it still
  if (UFOImpermanentStopTime == 0) transform().setPosition(transform().position() + Vec * (dt * kDashFactor));

  UFOTime += dt;
  if (UFOTime > UFOLifeTime) {
    MoveFlg = false;
    StopRoutine("ColorChange");
    StartRoutine("FadeOut", FadeOut());
  }
}

void UFOMove::Fade() {
  SetOpacity(0);
  StartRoutine("FadeIn", FadeIn());
}

platform::Routine UFOMove::FadeIn() {
  float alpha = 0;
  while (alpha <= 1) {
    alpha += kFadeSpeed * engine().time().deltaTime();
    SetOpacity(alpha);
    co_await platform::NextFrame{};
  }
  MoveFlg = true;
  StartRoutine("ColorChange", ColorChange(false));
}

platform::Routine UFOMove::FadeOut() {
  float alpha = Opacity();
  while (alpha >= 0) {
    alpha -= kFadeSpeed * engine().time().deltaTime();
    SetOpacity(alpha);
    co_await platform::NextFrame{};
  }
  AudioManager::Instance(engine())->StopSE(AudioManager::SE_UFO02);
  GameManager::Instance(engine())->UFO02SEFlag = false;
  engine().Destroy(gameObject());
  TraceEvent("leave");
}

platform::Routine UFOMove::ColorChange(bool IsOn) {
  co_await platform::Seconds{engine().random().Range(kMinBlinkWait, kMaxBlinkWait)};

  // the afterimage is decoration: a template without one still blinks
  if (IsOn) {
    if (auto* a = AfterimageEffect.get()) a->SetActive(true);
    AudioManager::Instance(engine())->PlaySE(AudioManager::SE_UFO02);
    GameManager::Instance(engine())->UFO02SEFlag = true;
  }

  float alpha = Opacity();
  if (IsOn) {
    while (alpha <= 1) {
      if (alpha > kHittableOpacity && MyCollider) MyCollider->setEnabled(true);
      alpha += kBlinkSpeed * engine().time().deltaTime();
      SetOpacity(alpha);
      co_await platform::NextFrame{};
    }
  } else {
    while (alpha >= 0) {
      if (alpha < kHittableOpacity && MyCollider) MyCollider->setEnabled(false);
      alpha -= kBlinkSpeed * engine().time().deltaTime();
      SetOpacity(alpha);
      co_await platform::NextFrame{};
    }
  }

  if (!IsOn) {
    AudioManager::Instance(engine())->StopSE(AudioManager::SE_UFO02);
    GameManager::Instance(engine())->UFO02SEFlag = false;
    if (auto* a = AfterimageEffect.get()) a->SetActive(false);
  }
  // a cycle that ends while no game is in progress is not followed by another
  if (GameManager::Instance(engine())->NowGame) StartRoutine("ColorChange", ColorChange(!IsOn));
}

void UFOMove::Ded() {
  if (MovePattern != PATTERN_DEFAULT) {
    AudioManager::Instance(engine())->StopSE(AudioManager::SE_UFO02);
    GameManager::Instance(engine())->UFO02SEFlag = false;
  } else {
    AudioManager::Instance(engine())->StopSE(AudioManager::SE_UFO);
    GameManager::Instance(engine())->UFOSEFlag = false;
  }
  AudioManager::Instance(engine())->PlaySEAt(AudioManager::SE_UFOHIT, transform().position().x);
  StopAllRoutines();

  // The burst is decoration: a template without one still lets the UFO fall
  // (otherwise it would stay a target worth points).
  if (BreakEffect)
    engine().Instantiate(BreakEffect, transform().position(), platform::Vec3{}).AddComponent<LimitDelete>().LimitStart(
        BreakPaDeleteTime);

  if (auto* body = gameObject().GetComponent<platform::Rigidbody2D>()) body->setGravityScale(kFallingGravity);
  gameObject().setTag(Define::NONE);
  HitFlg = true;
  TraceEvent("hit");
}

}  // namespace game
