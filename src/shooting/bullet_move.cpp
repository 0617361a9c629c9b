#include "shooting/bullet_move.h"

#include "platform/time.h"

#include <cmath>
#include <string>

#include "audio/audio_manager.h"
#include "core/define.h"
#include "core/game_manager.h"
#include "enemies/enemy_move.h"
#include "enemies/stealth.h"
#include "enemies/ufo_move.h"
#include "shooting/decision_manager.h"
#include "shooting/new_fish.h"
#include "shooting/point.h"

namespace game {

namespace {
// the bullet picture points along its own up axis, a quarter turn from its heading
constexpr float kPictureTurn = 90;
}  // namespace

void BulletMove::StartVelocity(float angle) {
  platform::Vec3 r = transform().eulerAngles();
  transform().setEulerAngles({r.x, r.y, angle - kPictureTurn});
}

void BulletMove::Update() {
  auto gm = GameManager::Instance(engine());
  // still during the countdown and a pause; flies on while the game-over sequence runs
  if (gm->NowGame || gm->GameFin) {
    float a = (transform().eulerAngles().z + kPictureTurn) * platform::kDegToRad;
    Vec = platform::Vec3{std::cos(a), std::sin(a), 0} * SPEED;
    transform().Translate(Vec * engine().time().deltaTime());
  }
  if (std::fabs(transform().position().y) > REMOVE_BAND) engine().Destroy(gameObject());
}

void BulletMove::OnTriggerEnter2D(platform::Collider2D& c) {
  platform::GameObject& target = c.gameObject();
  auto audio = AudioManager::Instance(engine());
  const float x = target.transform().position().x;
  // Each test reads the tag as it is now: the UFO's death retags it "None", so a
  // UFO hit ends after its own award.
  if (target.CompareTag(Define::ENEMY_SPECIAL)) {
    audio->PlaySEAt(AudioManager::SE_HIT, x);
    // the bonus pays even after the game has ended
    DecisionManager::Instance(engine())->PopUp(target.transform().position(), UFO_POPUP);
    PointSc->ScoreUp(UFO_POINTS);
    platform::Ref<UFOMove>(target.GetComponent<UFOMove>())->Ded();
    Collect(NewFish::GOLDEN);
  }
  bool good = target.CompareTag(Define::ENEMY_GOOD);
  if (!good && !target.CompareTag(Define::ENEMY_BAD)) return;
  if (!good) audio->PlaySEAt(AudioManager::SE_THREEOUT, x);
  if (good) {
    audio->PlaySEAt(AudioManager::SE_HIT, x);
    if (GameManager::Instance(engine())->NowGame) {
      int earlier = Combo;
      Combo = earlier + 1;
      DecisionManager::Instance(engine())->PopUp(target.transform().position(), earlier + 1);
      PointSc->ScoreUp(BASE_POINTS + COMBO_POINTS * earlier);
    }
    if (Stealth* stealth = target.GetComponent<Stealth>()) stealth->BulletHit();
  }
  platform::Ref<EnemyMove> enemy(target.GetComponent<EnemyMove>());
  enemy->Hit = true;
  c.setEnabled(false);  // no later bullet can touch it
  const int number = enemy->BookNumber;
  enemy->Ded();
  Collect(number);
}

void BulletMove::Collect(int number) {
  // a scene without the book's notice (versus, a test's own) collects nothing
  if (auto* book = engine().FindObjectOfType<NewFish>()) book->Catch(number);
}

}  // namespace game
