#include "enemies/enemy_ins.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/define.h"
#include "core/game_manager.h"
#include "enemies/enemy_move.h"
#include "enemies/ufo_move.h"

#include "platform/log.h"
#include "platform/prefab.h"
#include "platform/random.h"
#include "platform/time.h"

namespace game {

namespace {

constexpr float kFirstWaveCounter = 10;  // above every starting interval: the first frame of play releases

constexpr float kBonusMinInterval = 20;
constexpr float kBonusMaxInterval = 60;
constexpr float kBonus02MinInterval = 20;
constexpr float kBonus02MaxInterval = 100;
constexpr float kBonus02Depth = 6;

constexpr int kSecondAttemptMax = 2;  // a wave draws 1 or 2; a 2 sends a second attempt
constexpr int kRollMax = 99;          // one attempt draws 0 to 99
constexpr int kRegularFrom = 31;      // 31 and above: a regular enemy (69 in 100)
constexpr int kRescueUpTo = 24;       // 24 and below: a rescue creature when allowed (25 in 100)
constexpr float kMinDepth = 5, kMaxDepth = 5.5f;
constexpr float kLeftSideChance = 0.5f;  // Special only: share of creatures sent from the left
constexpr float kTurnedAround = 180;     // degrees about the vertical axis for a right flyer
constexpr float kMinHeightGap = 0.5f;  // two attempts in a row are never closer than this
constexpr float kRescueMinBlock = 1.7f, kRescueMaxBlock = 2.5f;

constexpr int kFlyLeft = 0, kFlyRight = 1;

EnemyMove& MoverOf(platform::GameObject& clone) {
  auto* move = clone.GetComponent<EnemyMove>();
  if (!move) throw std::runtime_error(clone.name() + " carries no EnemyMove");
  return *move;
}

UFOMove& UfoOf(platform::GameObject& clone) {
  auto* ufo = clone.GetComponent<UFOMove>();
  if (!ufo) throw std::runtime_error(clone.name() + " carries no UFOMove");
  return *ufo;
}

}  // namespace

void EnemyIns::Awake() {
  TimeCounter = kFirstWaveCounter;
  GameTime = 0;
  InsFlg = true;
  auto& rnd = engine().random();
  Bo_InsInterval = rnd.Range(kBonusMinInterval, kBonusMaxInterval);
  Bo_InsInterval02 = rnd.Range(kBonus02MinInterval, kBonus02MaxInterval);
  InsKind = BeforeKind;
  InsInterval = START_INTERVAL[static_cast<int>(GameManager::Instance(engine())->PlayMode)];
}

void EnemyIns::Update() {
  // pruned even while paused; only the head is looked at, one entry a frame at most
  if (!Food.empty() && !Food.front()) Food.pop_front();

  if (!GameManager::Instance(engine())->NowGame) return;
  const float dt = engine().time().deltaTime();

  IntervalChange();

  RescueInsTime -= dt;
  if (RescueInsTime <= 0 && !RescueInsFlg) RescueInsFlg = true;

  Bo_TimeCounter += dt;
  if (Bo_TimeCounter > Bo_InsInterval) {
    // the timer is reset before the clone: a broken template is reported once per
    // interval instead of at every frame
    Bo_TimeCounter = 0;
    Bo_InsInterval = engine().random().Range(kBonusMinInterval, kBonusMaxInterval);
    engine().Guard(className(), "BounsChara", [&] { ReleaseBonus(); });
  }

  Bo_TimeCounter02 += dt;
  if (Bo_TimeCounter02 > Bo_InsInterval02) {
    Bo_TimeCounter02 = 0;
    Bo_InsInterval02 = engine().random().Range(kBonus02MinInterval, kBonus02MaxInterval);
    engine().Guard(className(), "BounsChara02", [&] { ReleaseBonus02(); });
  }

  if (InsFlg) TimeCount();
}

void EnemyIns::IntervalChange() {
  GameTime += engine().time().deltaTime();
  if (GameTime > SPEED_UP_PERIOD) {
    // a long frame keeps its excess toward the next step
    GameTime -= SPEED_UP_PERIOD;
    if (InsInterval > MIN_INTERVAL) InsInterval -= INTERVAL_STEP;
    else InsInterval = MIN_INTERVAL;
  }
}

void EnemyIns::TimeCount() {
  TimeCounter += engine().time().deltaTime();
  if (TimeCounter > InsInterval) {
    ReleaseWave();
    TimeCounter = 0;
  }
}

void EnemyIns::ReleaseWave() {
  // each attempt is guarded on its own, so a broken template ends one attempt and
  // the wave timer is still reset
  engine().Guard(className(), "EnemyInstate", [&] { EnemyInstate(); });
  if (engine().random().Range(1, kSecondAttemptMax) == kSecondAttemptMax)
    engine().Guard(className(), "EnemyInstate", [&] { EnemyInstate(); });
  FirstWaveFlg = false;
}

void EnemyIns::EnemyInstate() {
  auto& rnd = engine().random();
  const int r = rnd.Range(0, kRollMax);
  const float z = rnd.Range(kMinDepth, kMaxDepth);

  float x = PlayArea::RIGHT;
  platform::Vec3 rotation{};
  int flag = kFlyLeft;
  if (GameManager::Instance(engine())->PlayMode == Mode::Special && rnd.Value() < kLeftSideChance) {
    x = PlayArea::LEFT;
    rotation.y = kTurnedAround;
    flag = kFlyRight;
  }

  // drawn on every attempt, also one that releases nothing
  float y;
  do {
    y = rnd.Range(MIN_HEIGHT, MAX_HEIGHT);
  } while (std::abs(y - BeforeInsPos) < kMinHeightGap);
  BeforeInsPos = y;
  const platform::Vec3 position{x, y, z};

  if (r >= kRegularFrom) {
    const int kinds = static_cast<int>(Insect.size());
    if (kinds == 0) {
      if (!noInsectReported_) {
        noInsectReported_ = true;
        engine().log().Error("EnemyIns: Insect holds no enemy template, no regular enemy is released");
      }
      return;
    }
    if (kinds == 1) {
      // one kind cannot alternate: it repeats rather than drawing forever
      InsKind = 0;
    } else if (BeforeKind == InsKind) {
      do {
        InsKind = rnd.Range(0, kinds - 1);
      } while (InsKind == BeforeKind);
    }
    BeforeKind = InsKind;
    auto& clone = engine().Instantiate(Insect[InsKind], position, rotation);
    Food.emplace_back(clone);
    MoverOf(clone).CharaMove = flag;
  } else if (r <= kRescueUpTo && RescueInsFlg && !FirstWaveFlg) {
    // (in the first wave such a roll releases nothing, as while the rescue is blocked:
    // the draws and the shares of every later wave stay as they were)
    // blocked before the clone, so a missing template does not retry at each attempt
    RescueInsFlg = false;
    RescueInsTime = rnd.Range(kRescueMinBlock, kRescueMaxBlock);
    auto& clone = engine().Instantiate(Mash, position, rotation);
    Food.emplace_back(clone);
    MoverOf(clone).CharaMove = flag;
  }
}

void EnemyIns::ReleaseBonus() {
  // at the template's own place: its position is the centre of the arc
  auto& clone = engine().Instantiate(BounsChara);
  auto& ufo = UfoOf(clone);
  // Init reads the pattern, so the template itself holds 0; it is written after as well
  ufo.Init();
  ufo.MovePattern = UFOMove::PATTERN_DEFAULT;
}

void EnemyIns::ReleaseBonus02() {
  auto& rnd = engine().random();
  const float x = rnd.Range(-BounsCharaWidth, BounsCharaWidth);
  const float y = rnd.Range(0.0f, BounsCharaMaxHight);
  auto& clone = engine().Instantiate(BounsChara02, platform::Vec3{x, y, kBonus02Depth}, platform::Vec3{});
  auto& ufo = UfoOf(clone);
  ufo.MovePattern = UFOMove::PATTERN_SPECIAL;
  ufo.Init();
  ufo.Fade();
}

}  // namespace game
