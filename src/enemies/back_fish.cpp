/*
 * Sends schools of scenery fish across the screen one after another. The spawner places a school
 * at one edge and tells its leader which way to swim; the leader destroys the school past the far
 * edge, which empties InsObj and lets the next one come. Followers move only in local space.
 */
#include "enemies/back_fish.h"

#include "platform/random.h"
#include "platform/time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/game_manager.h"

namespace game {

namespace {

constexpr int kSwimLeft = 0, kSwimRight = 1;
constexpr float kEdge = 10;
constexpr int kMinHeight = -3, kMaxHeight = 3;
constexpr float kDepth = 7;
constexpr float kTurnedAround = 180;  // about the vertical axis, for a school swimming right
// followers keep to this box behind their leader (local units)
constexpr float kFollowMinX = -1, kFollowMaxX = 3, kFollowMaxY = 5;

}  // namespace

void BackFishIns::Update() {
  if (Game && !GameManager::Instance(engine())->NowGame) return;
  if (InsObj) return;
  // scenery: its draws never change what happens in play
  auto& rnd = engine().cosmeticRandom();
  const int side = rnd.Range(0, 1);
  const int height = rnd.Range(kMinHeight, kMaxHeight);
  const platform::Vec3 at{side == kSwimRight ? -kEdge : kEdge, static_cast<float>(height), kDepth};
  const platform::Vec3 turn{0, side == kSwimRight ? kTurnedAround : 0, 0};
  auto& school = engine().Instantiate(BackFish, at, turn);
  InsObj = school;
  auto* leader = school.GetComponent<BackFishMove>();
  if (!leader) throw std::runtime_error(school.name() + " carries no BackFishMove");
  leader->InsPos = side;
}

void BackFishMove::Start() {
  auto& rnd = engine().cosmeticRandom();
  Speed = rnd.Range(1.0f, 3.0f);
  Up = rnd.Range(0.5f, 2.0f);
  Interval = 0.1f;
}

void BackFishMove::Update() {
  const float dt = engine().time().deltaTime();
  if (Top) Lead(dt);
  else Follow(dt);
}

void BackFishMove::Lead(float dt) {
  if (InsPos != kSwimLeft && InsPos != kSwimRight) return;
  // Up is the wave's rate in radians per second: at 2 a full cycle takes about 3.1 s.
  Rad += Up * dt;
  // a fresh divisor every frame makes the wave shiver a little
  const float divisor = engine().cosmeticRandom().Range(1.0f, 3.0f);
  const float vx = InsPos == kSwimRight ? Speed : -Speed;
  auto& tf = transform();
  tf.Translate(platform::Vec3{vx, std::sin(Rad) / divisor, 0} * dt);
  const float x = tf.position().x;
  // Only the far edge counts, since a school swimming right starts at x -10 itself.
  if ((InsPos == kSwimRight && x > kEdge) || (InsPos == kSwimLeft && x < -kEdge)) engine().Destroy(gameObject());
}

void BackFishMove::Follow(float dt) {
  platform::Vec3 step{};
  if (TimeCounter > Interval) {
    auto& rnd = engine().cosmeticRandom();
    // Scaled by this one frame, not by Interval: with a 0.02 s frame a fish shifts at most 0.02
    // across and 0.04 up or down.
    step = platform::Vec3{rnd.Range(-1.0f, 1.0f), rnd.Range(-2.0f, 2.0f), 0} * dt;
    TimeCounter = 0;
  }
  auto& tf = transform();
  platform::Vec3 p = tf.localPosition() + step;
  // Runs on frames without a step too, so a follower placed outside the box is pulled to its
  // border.
  p.x = std::clamp(p.x, kFollowMinX, kFollowMaxX);
  p.y = std::clamp(p.y, -kFollowMaxY, kFollowMaxY);
  tf.setLocalPosition(p);
  TimeCounter += dt;
}

}  // namespace game
