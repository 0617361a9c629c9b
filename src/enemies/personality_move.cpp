#include "enemies/personality_move.h"

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/time.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "core/game_manager.h"
#include "enemies/enemy_move.h"

namespace game {

namespace {

constexpr int kMovingSides = 1;  // InsPos 0 and 1 move; larger values stand still
constexpr float kSink = 1;       // units per second, down
constexpr float kJetSide = 2, kJetUp = 1;
constexpr float kFrameTime = 0.2f;
// Anime/Fish34/Fish34_1 .. _4: the jet runs 3, 2, 1; 4 is the sink
const char* const kFramePaths[] = {"Anime/Fish34/Fish34_1", "Anime/Fish34/Fish34_2", "Anime/Fish34/Fish34_3",
                                   "Anime/Fish34/Fish34_4"};

void Erase(std::string& s, const char* what) {
  const std::string w(what);
  for (size_t at = s.find(w); at != std::string::npos; at = s.find(w)) s.erase(at, w.size());
}

}  // namespace

int CreatureNumber(const std::string& objectName) {
  std::string rest = objectName;
  Erase(rest, "(Clone)");
  Erase(rest, "Fish");
  size_t used = 0;
  int n = 0;
  try {
    n = std::stoi(rest, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (rest.empty() || used != rest.size()) throw std::invalid_argument("'" + objectName + "' names no creature number");
  return n;
}

void PersonalityMove::Start() {
  Timer = 1;
  Interval = 1;
  // it begins with a jet, and its first jet shows the jet frames too
  One = true;
  try {
    Number = CreatureNumber(gameObject().name());
  } catch (const std::invalid_argument& e) {
    // only a numbered creature can carry this behaviour
    engine().log().Error(std::string(className()) + ": " + e.what());
    engine().Destroy(*this);
    return;
  }
  if (!drivenByBook_) {
    // in a game it flies as an enemy
    auto* enemy = gameObject().GetComponent<EnemyMove>();
    if (Number != OCTOPUS || InsPos > kMovingSides || !enemy) {
      engine().Destroy(*this);
      return;
    }
    // an octopus sent from the left jets to the right
    InsPos = enemy->CharaMove != 0 ? 1 : 0;
    // the enemy has drawn its speed in Awake: from now on only the jets move it sideways
    enemy->Speed = 0;
    enemy_ = enemy;
  }
  auto& res = platform::ResourcesOf(engine());
  for (int i = 0; i < 4; ++i) frames_[i] = res.LoadPicture(kFramePaths[i]);
  sprite_ = gameObject().GetComponent<platform::SpriteRenderer>();
}

void PersonalityMove::Update() {
  const float dt = engine().time().deltaTime();
  Timer += dt;
  AdvanceSpriteChange(dt);
  // a shot octopus falls like any other enemy
  if (enemy_ && enemy_->IsHit) return;
  if (!drivenByBook_ && GameManager::Instance(engine())->NowGame && Number == OCTOPUS) OctopusMove();
}

void PersonalityMove::Show(platform::Picture p) {
  if (sprite_ && p) sprite_->picture = p;
}

void PersonalityMove::OctopusMove() {
  const float dt = engine().time().deltaTime();
  auto& tf = transform();
  if (Timer <= Interval) {
    Show(frames_[3]);
    tf.Translate(platform::Vec3{0, -kSink, 0} * dt);
    One = true;
    return;
  }
  if (One) {
    OctpusSpriteChange();
    One = false;
  }
  if (InsPos == 0 || InsPos == 1) tf.Translate(platform::Vec3{InsPos == 0 ? -kJetSide : kJetSide, kJetUp, 0} * dt);
  if (Timer > 2 * Interval) Timer = 0;
}

void PersonalityMove::OctpusSpriteChange() {
  // picture 3 at once, 2 after 0.2 s, 1 after 0.4 s
  Show(frames_[2]);
  changeStep_ = 1;
  changeTime_ = 0;
}

void PersonalityMove::AdvanceSpriteChange(float dt) {
  if (changeStep_ < 0) return;
  changeTime_ += dt;
  if (changeTime_ < kFrameTime * changeStep_) return;
  Show(frames_[2 - changeStep_]);
  changeStep_ = changeStep_ == 2 ? -1 : changeStep_ + 1;
}

}  // namespace game
