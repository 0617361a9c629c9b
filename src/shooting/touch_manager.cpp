#include "shooting/touch_manager.h"

#include "platform/input.h"
#include "platform/physics.h"

#include "ads/ad_manager.h"
#include "audio/audio_manager.h"
#include "core/define.h"
#include "core/game_manager.h"
#include "shooting/button_puss.h"

namespace game {

namespace {
// banner places, as the ad front numbers them
constexpr int kBannerBottomLeft = static_cast<int>(BANNER_POS::BOTTOM_LEFT);
constexpr int kBannerBottom = static_cast<int>(BANNER_POS::BOTTOM);
}  // namespace

void TouchManager::ShowBanner(int place, bool shown) {
  AdManager::Instance(engine())->ShowBanner(static_cast<BANNER_POS>(place), shown);
}

void TouchManager::Start() {
  // the banners would cover the turrets' touch areas
  ShowBanner(kBannerBottomLeft, false);
  ShowBanner(kBannerBottom, false);
  auto audio = AudioManager::Instance(engine());
  audio->StopAmbience();
  audio->PlayBGM(AudioManager::BGM_GAME);
}

void TouchManager::Update() {
  if (!GameManager::Instance(engine())->NowGame) return;
  for (const platform::Touch& touch : engine().input().touches()) {
    if (touch.phase != platform::TouchPhase::Began) continue;
    // the touch layers only: the full-screen Screen trigger stands over the touch areas
    platform::Collider2D* hit = engine().TouchedCollider(touch.position);
    if (!hit || !hit->gameObject().CompareTag(Define::SHOT_AREA)) continue;
    ButtonPuss* area = hit->gameObject().GetComponent<ButtonPuss>();
    if (!area) continue;
    // each touch is its own request: a turret that fails to fire must not cost
    // another player the shot of the same frame
    engine().Guard(className(), "OnButton", [area] { area->OnButton(); });
  }
}

}  // namespace game
