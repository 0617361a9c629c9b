#include "enemies/camel_move.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/game_manager.h"
#include "platform/animator.h"
#include "platform/easing.h"
#include "platform/random.h"
#include "platform/tween.h"

namespace game {

namespace {
constexpr float kSameY = 1e-4f;  // a camel this near its lane's line stands in it
}  // namespace

void CamelMove::Init() {
  MyAnime = gameObject().GetComponent<platform::Animator>();
  movetime = MOVETIME;
  Size = transform().localScale().x;
  lineZ_ = transform().localPosition().z;
}

void CamelMove::Walk(MoveState to, platform::Vec3 end) {
  MState = to;
  auto& tweens = engine().tweens();
  auto& tf = transform();
  // the lane of this walk: the walking line, or the way back's own
  const platform::Vec2 lane = to == MoveState::Right ? ReturnLane : platform::Vec2{0, 0};
  const platform::Vec3 at = tf.localPosition();
  tf.setLocalPosition({at.x, at.y, lineZ_ + lane.y});
  float stepping = 0;
  if (std::fabs(at.y - (end.y + lane.x)) > kSameY) {
    stepping = std::min(LANE_STEP, movetime / 2);
    platform::TweenOptions step;
    step.space = platform::TweenSpace::Local;
    tweens.Move(gameObject(), {at.x, end.y + lane.x}, stepping, platform::Ease::Linear, std::move(step));
  }
  // up to the high point, then down to the end: two half-legs of equal time
  const platform::Vec2 top{TopObj->transform().localPosition().x, TopObj->transform().position().y + lane.x};
  platform::TweenOptions climb;
  climb.delay = stepping;
  climb.space = platform::TweenSpace::World;
  tweens.Move(gameObject(), top, movetime - stepping, platform::Ease::Linear, std::move(climb));
  platform::TweenOptions descend;
  descend.delay = movetime;
  descend.space = platform::TweenSpace::Local;
  tweens.Move(gameObject(), {end.x, end.y + lane.x}, movetime, platform::Ease::Linear, std::move(descend));
}

void CamelMove::Move() { Walk(MoveState::Left, LeftMax); }
void CamelMove::MoveBack() { Walk(MoveState::Right, RightMax); }

void CamelMove::Update() {
  auto& tf = transform();
  if (GameManager::Instance(engine())->GameFin) {
    MyAnime->Play(DedAnimeName);
    engine().tweens().StopAll(gameObject());
    // the camel stays on screen in its fall; only the walking ends
    engine().Destroy(*this);
    return;
  }
  // the tween ends exactly on its target, so arrival is an exact match; a walk cut
  // short never turns
  const float x = tf.localPosition().x;
  if (MState == MoveState::Left && x == LeftMax.x) {
    tf.setLocalScale({-Size, Size, 1});
    MoveBack();
  } else if (MState == MoveState::Right && x == RightMax.x) {
    tf.setLocalScale({Size, Size, 1});
    Move();
  }
}

}  // namespace game
