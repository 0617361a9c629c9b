#include "enemies/enemy_ins_vs.h"

#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"

#include <stdexcept>

#include "core/game_manager.h"
#include "enemies/enemy_move.h"

namespace game {

namespace {
// The line the spawner has always written when it starts: the ads are to be put away
// in a game. Kept as it stands; logs and scripts look for it.
constexpr const char* kStartLine = "ここはゲームです今で出ている広告をけしてください";
constexpr int kSecondSpawnMax = 2;  // a wave draws 1 or 2; a 2 sends a second enemy
constexpr int kFromRight = 0, kFromLeft = 1;  // the side drawn is also the direction flag
constexpr float kTurnedAround = 180;          // about the vertical axis, for a right flyer
}  // namespace

void EnemyInsVs::Awake() {
  engine().log().Info(kStartLine);
  // so the first frame of play releases a wave at once
  TimeCounter = TimeInterval;
}

void EnemyInsVs::Update() {
  if (!GameManager::Instance(engine())->NowGame) return;
  TimeCounter += engine().time().deltaTime();
  if (TimeCounter > TimeInterval) {
    ReleaseWave();
    TimeCounter = 0;
  }
}

void EnemyInsVs::ReleaseWave() {
  // each spawn on its own: a broken template costs one enemy, and the timer still resets
  engine().Guard(className(), "InsChara", [&] { InsChara(); });
  if (engine().random().Range(1, kSecondSpawnMax) == kSecondSpawnMax)
    engine().Guard(className(), "InsChara", [&] { InsChara(); });
}

void EnemyInsVs::InsChara() {
  auto& rnd = engine().random();
  if (Insect.empty()) {
    if (!noInsectReported_) {
      noInsectReported_ = true;
      engine().log().Error("EnemyInsVs: Insect holds no enemy template, nothing is released");
    }
    return;
  }
  const int kind = rnd.Range(0, static_cast<int>(Insect.size()) - 1);
  const int side = rnd.Range(kFromRight, kFromLeft);
  const float x = side == kFromRight ? SIDE_X : -SIDE_X;
  const platform::Vec3 rotation{0, side == kFromRight ? 0 : kTurnedAround, 0};
  const float y = rnd.Range(MIN_HEIGHT, MAX_HEIGHT);
  auto& clone = engine().Instantiate(Insect[static_cast<size_t>(kind)], platform::Vec3{x, y, DEPTH}, rotation,
                                     &gameObject());
  auto* move = clone.GetComponent<EnemyMove>();
  if (!move) throw std::runtime_error(clone.name() + " carries no EnemyMove");
  move->CharaMove = side;
}

}  // namespace game
