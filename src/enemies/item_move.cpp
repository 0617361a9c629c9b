/*
 * While a game runs, each frame compares the item's x with the camera's and either shifts it or
 * destroys it.
 */
#include "enemies/item_move.h"

#include "platform/time.h"
#include "platform/camera.h"

#include "core/game_manager.h"

namespace game {

namespace {
constexpr float kHalfView = 10;  // the view reaches this far either side of the camera
}

void ItemMove::Start() {
  MainSprite = gameObject().GetComponent<platform::SpriteRenderer>();
  camera_ = engine().Find("Main Camera");
}

void ItemMove::Update() {
  if (!GameManager::Instance(engine())->NowGame) return;
  if (!camera_) camera_ = engine().Find("Main Camera");
  const float cam = camera_->transform().position().x;
  auto& tf = transform();
  const float x = tf.position().x;
  // Both bounds are exclusive and follow the camera: with it at x 5, an item at -5 or 15 is
  // destroyed.
  if (x > cam - kHalfView && x < cam + kHalfView) tf.Translate({Speed * engine().time().deltaTime(), 0, 0});
  else engine().Destroy(gameObject());
}

}  // namespace game
