#include "menus/help_panel.h"

#include "platform/time.h"

#include "ads/ad_manager.h"
#include "audio/audio_manager.h"
#include "core/define.h"
#include "core/game_manager.h"
#include "menus/fade_manager.h"

namespace game {

void HelpPanel::Awake() {
  SetScale(0);
  Init();
}

void HelpPanel::Init() {
  page = 0;
  PageNum->text = "1/2";
  Page[0]->SetActive(true);
  Page[1]->SetActive(false);
}

void HelpPanel::SetScale(float s) { transform().setLocalScale({s, s, s}); }

void HelpPanel::Update() {
  // real seconds, whatever the game clock's speed; the first frame measures 0
  float now = static_cast<float>(engine().time().realtime());
  if (lastRealTime == 0) lastRealTime = now;
  realDeltaTime = now - lastRealTime;
  lastRealTime = now;
}

void HelpPanel::Ondisplay() {
  if (SizeCHangeFlag) {
    StopRoutine("SizeUp");
    StopRoutine("SizeDown");
  }
  Init();
  StartRoutine("SizeUp", SizeUp());
  IsDisplay = true;
  SizeCHangeFlag = true;
}

platform::Routine HelpPanel::SizeUp() {
  // whole frames: the last step may overshoot for one frame before the exact size
  while (Scale() <= 1) {
    SetScale(Scale() + realDeltaTime * SPEED);
    co_await platform::NextFrame{};
  }
  SetScale(1);
  SizeCHangeFlag = false;
}

void HelpPanel::Exit() {
  if (SizeCHangeFlag) {
    StopRoutine("SizeUp");
    StopRoutine("SizeDown");
  }
  AudioManager::Instance(engine())->PlaySE("touch");
  GameManager::Instance(engine())->PlayState = State::PAUSE;
  StartRoutine("SizeDown", SizeDown());
  SizeCHangeFlag = true;
}

platform::Routine HelpPanel::SizeDown() {
  while (Scale() >= 0) {
    SetScale(Scale() - realDeltaTime * SPEED);
    co_await platform::NextFrame{};
  }
  SetScale(0);
  IsDisplay = false;
  // In a game the shrink ends a second after the close: by then the player may have
  // resumed, or the game may have ended. The pause menu's banner and state come back
  // only while that menu is still up.
  bool title = engine().sceneName() == Define::SCENE_TITLE;
  auto gm = GameManager::Instance(engine());
  if (!title && !gm->ScreenOn) co_return;
  AdManager::Instance(engine())->ShowBanner(title ? BANNER_POS::BOTTOM_LEFT : BANNER_POS::BOTTOM, true);
  gm->PlayState = State::PAUSE;
}

void HelpPanel::PageChange() {
  AudioManager::Instance(engine())->PlaySE("touch");
  if (page == 1) {
    Exit();
    return;
  }
  page = 1;
  PageNum->text = "2/2";
  Page[0]->SetActive(false);
  Page[1]->SetActive(true);
}

}  // namespace game
