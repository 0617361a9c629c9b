/*
 * Moves one fish from its entry to its exit. Start reads the saved value under the object's own
 * name and finds the shared card. Update copies the help state into Dis before drifting the fish,
 * and OnTouchDown checks that copy and the card's Ok before opening the card.
 */
#include "picturebook/col_fish_move.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/records.h"
#include "enemies/personality_move.h"
#include "picturebook/col_fish_ins.h"
#include "picturebook/col_panel.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/sprite.h"
#include "platform/store.h"
#include "platform/time.h"

namespace game {

namespace {
constexpr float kMinSpeed = 1, kMaxSpeed = 2.5f;
constexpr float kBobRate = 2;  // radians per second
constexpr float kBobHeight = 0.5f;
constexpr float kEdge = 10;
constexpr int kCollected = 1;  // only exactly 1 counts
constexpr int kFromRight = 0, kFromLeft = 1;

// The bare name is both the save key and the source of the creature number, so Fish07(Clone) must
// become Fish07.
std::string WithoutClone(std::string name) {
  const std::string clone = "(Clone)";
  for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone)) name.erase(at, clone.size());
  return name;
}
}  // namespace

void ColFishMove::Start() {
  Speed = engine().random().Range(kMinSpeed, kMaxSpeed);
  Up = kBobRate;
  const std::string key = WithoutClone(gameObject().name());
  Get = engine().store().GetInt(key, 0);
  if (Get != kCollected) {
    // not collected yet: a black silhouette
    if (auto* sprite = gameObject().GetComponent<platform::SpriteRenderer>()) sprite->color = {0, 0, 0, 1};
  }
  FishCard card = FindFishCard(engine());
  cardImage_ = card.image;
  card_ = card.panel;
  help_ = card.help;
  CharacterNumber = CreatureNumber(key);
  if (CharacterNumber == OCTOPUS) {
    octopus_ = gameObject().GetComponent<PersonalityMove>();
    // without its own swim the octopus drifts like the others
    if (!octopus_) engine().log().Error(key + ": the octopus carries no PersonalityMove");
  }
}

void ColFishMove::Update() {
  Dis = help_->Display;
  auto& tf = transform();
  if (!Dis) {
    if (octopus_) {
      octopus_->OctopusMove();
    } else if (InsPos == kFromRight || InsPos == kFromLeft) {
      // The sine is a vertical speed, not an offset: summed over time it lifts the fish up to 0.5
      // above its starting height and back about every 3.14 seconds.
      Rad += Up * engine().time().deltaTime();
      const float vx = InsPos == kFromLeft ? Speed : -Speed;
      tf.Translate(platform::Vec3{vx, std::sin(Rad) * kBobHeight, 0} * engine().time().deltaTime());
    }
  }
  // also while help holds it still: a fish past its exit edge goes
  const float x = tf.position().x;
  // Only the side opposite the entry is tested, so a fish starting at x = 12 and swimming left
  // lasts until it is below -10.
  if ((InsPos == kFromLeft && x > kEdge) || (InsPos == kFromRight && x < -kEdge)) engine().Destroy(gameObject());
}

void ColFishMove::OnTouchDown() {
  if (Dis || GameManager::Instance(engine())->ScreenOn || Get != kCollected || !card_->Ok) return;
  cardImage_->picture = platform::ResourcesOf(engine()).LoadPicture(FishPath("Collect", CharacterNumber));
  card_->Display = true;
  // Stays false until ColPanel has the card back at rest, so another touch cannot swap the picture
  // mid-slide.
  card_->Ok = false;
}

}  // namespace game
