#include "enemies/camel_move.h"

#include <utility>

#include "core/game_manager.h"
#include "platform/animator.h"
#include "platform/easing.h"
#include "platform/random.h"
#include "platform/tween.h"

namespace game {

void CamelMove::Init() {
  MyAnime = gameObject().GetComponent<platform::Animator>();
  movetime = MOVETIME;
  Size = transform().localScale().x;
}

void CamelMove::Walk(MoveState to, platform::Vec3 end) {
  MState = to;
  auto& tweens = engine().tweens();
  // up to the high point, then down to the end: two half-legs of equal time
  const platform::Vec2 top{TopObj->transform().localPosition().x, TopObj->transform().position().y};
  platform::TweenOptions climb;
  climb.space = platform::TweenSpace::World;
  tweens.Move(gameObject(), top, movetime, platform::Ease::Linear, std::move(climb));
  platform::TweenOptions descend;
  descend.delay = movetime;
  descend.space = platform::TweenSpace::Local;
  tweens.Move(gameObject(), end.xy(), movetime, platform::Ease::Linear, std::move(descend));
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
