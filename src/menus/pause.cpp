#include "menus/pause.h"

#include "platform/input.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/trace.h"

#include "ads/ad_manager.h"
#include "audio/audio_manager.h"
#include "core/define.h"
#include "core/game_manager.h"
#include "core/records.h"
#include "flow/start_count.h"
#include "menus/fade_manager.h"
#include "menus/help_panel.h"
#include "menus/title_panels.h"
#include "menus/transitions.h"

namespace game {

namespace {

constexpr const char* kTouch = "touch";
constexpr const char* kStartText = "Text_Start";
// a missing volume key reads as sound on
constexpr float kSoundOn = 1;

void Trace(platform::Engine& e, const char* what) {
  auto& tr = e.trace();
  if (tr.enabled()) tr.Event(what);
}

void ClearUfoSounds(GameManager& gm) {
  gm.UFOSEFlag = false;
  gm.UFO02SEFlag = false;
}

void FadeToTitle(platform::Engine& e) {
  FadeManager::Instance(e)->LoadLevel(Define::SCENE_TITLE, FadeManager::INTERVAL);
}

}  // namespace

bool BackKeyDown(platform::Engine& engine) { return engine.input().GetKeyDown("back"); }

void Pause::Start() { Pose->SetActive(false); }

void Pause::Update() {
  // the title's demo is nobody's game: it ends on a focus loss instead (AttractDemo)
  if (engine().input().Suspended() && !GameManager::Instance(engine())->DemoRunning) PousePuss();
}

void Pause::PousePuss() {
  auto gm = GameManager::Instance(engine());
  if (TransitionRuns(engine()) || gm->GameFin || gm->ScreenOn) return;
  auto audio = AudioManager::Instance(engine());
  audio->PoseALLSE();
  audio->PlaySE(kTouch);
  engine().time().setTimeScale(0);
  gm->NowGame = false;
  gm->PlayState = State::PAUSE;
  Pose->SetActive(true);
  StartText->GetComponent<StartCount>()->IsPlay = false;
  gm->ScreenOn = true;
  AdManager::Instance(engine())->ShowBanner(BANNER_POS::BOTTOM, true);
  Trace(engine(), "pause");
}

void ButtonAction::Start() {
  VolImage.Reset(VolObj->GetComponent<platform::UIImage>());
  button.Reset(VolObj->GetComponent<platform::UIButton>());
  ChangeVol(engine().store().GetFloat(records::BGM_VOLUME_KEY, kSoundOn) == 1 ? 1 : 0);
}

void ButtonAction::ChangeVol(int vol) {
  VolImage->picture = volSp[vol];
  button->normal = volSp[vol];
  button->pressed = onvolSp[vol];
  float v = static_cast<float>(vol);
  AudioManager::Instance(engine())->ChangeVolume(v, v);
  engine().store().SetFloat(records::BGM_VOLUME_KEY, v);
}

void ButtonAction::BGMVol() {
  // a press reads a missing key as off: the first press turns the sound on
  ChangeVol(engine().store().GetFloat(records::BGM_VOLUME_KEY, 0) != 1 ? 1 : 0);
  // after the change, so turning sound off is silent and turning it on is heard
  AudioManager::Instance(engine())->PlaySE(kTouch);
}

void ButtonAction::GameReStart() {
  auto gm = GameManager::Instance(engine());
  // a game that has ended is never resumed, whatever state a late writer left
  if (gm->PlayState == State::HELP || gm->GameFin || TransitionRuns(engine())) return;
  auto audio = AudioManager::Instance(engine());
  // the paused effects stay paused; the UFO's own loops are started afresh
  if (gm->UFOSEFlag) audio->PlaySE(AudioManager::SE_UFO);
  if (gm->UFO02SEFlag) audio->PlaySE(AudioManager::SE_UFO02);
  audio->PlaySE(kTouch);
  gm->PlayState = State::GAME;
  gm->ScreenOn = false;
  platform::GameObject* text = engine().Find(kStartText);
  StartCount* count = text ? text->GetComponent<StartCount>() : nullptr;
  if (!count) throw platform::EmptyReference(std::string(kStartText) + " has no StartCount");
  // a countdown that had not finished goes on, and starts play itself when it ends
  if (count->Fin) gm->NowGame = true;
  else count->IsPlay = true;
  gameObject().SetActive(false);
  engine().time().setTimeScale(1);
  AdManager::Instance(engine())->ShowBanner(BANNER_POS::BOTTOM, false);
  Trace(engine(), "resume");
}

void ButtonAction::Retry() {
  auto gm = GameManager::Instance(engine());
  // during the fade to the title the menu still stands, but the game is being left
  if (gm->PlayState == State::HELP || TransitionRuns(engine())) return;
  // at once, without a transition
  engine().LoadScene(engine().sceneName());
  AudioManager::Instance(engine())->PlaySE(kTouch);
  engine().time().setTimeScale(1);
  gm->ScreenOn = false;
  ClearUfoSounds(*gm);
}

void ButtonAction::StageSelectJump() {
  auto gm = GameManager::Instance(engine());
  if (gm->PlayState == State::HELP || TransitionRuns(engine())) return;
  FadeToTitle(engine());
  AudioManager::Instance(engine())->PlaySE(kTouch);
  // the fade only advances with the clock running
  engine().time().setTimeScale(1);
  gm->ScreenOn = false;
  ClearUfoSounds(*gm);
}

void ButtonAction::Help() {
  if (TransitionRuns(engine())) return;
  GameManager::Instance(engine())->PlayState = State::HELP;
  AdManager::Instance(engine())->ShowBanner(BANNER_POS::BOTTOM, false);
  HpSc->Ondisplay();
  AudioManager::Instance(engine())->PlaySE(kTouch);
}

void ButtonAction::HelpClose() { HpSc->Exit(); }

void ResultButton::Menu() {
  if (TransitionRuns(engine())) return;
  AudioManager::Instance(engine())->PlaySE(kTouch);
  FadeToTitle(engine());
  ClearUfoSounds(*GameManager::Instance(engine()));
}

void ResultButton::Retry() {
  if (TransitionRuns(engine())) return;
  AudioManager::Instance(engine())->PlaySE(kTouch);
  FadeManager::Instance(engine())->LoadLevel(engine().sceneName(), FadeManager::INTERVAL);
  auto gm = GameManager::Instance(engine());
  gm->GameFin = false;
  ClearUfoSounds(*gm);
}

void GameConductor::Update() {
  if (!BackKeyDown(engine()) || TransitionRuns(engine())) return;
  auto gm = GameManager::Instance(engine());
  switch (gm->PlayState) {
    case State::GAME: PauseSc->PousePuss(); break;
    case State::PAUSE: ButtonActSc->GameReStart(); break;
    case State::HELP: ButtonActSc->HpSc->Exit(); break;
    case State::RESULT:
      AudioManager::Instance(engine())->PlaySE(kTouch);
      FadeToTitle(engine());
      ClearUfoSounds(*gm);
      break;
  }
}

void BackManager::Update() {
  if (!BackKeyDown(engine()) || TransitionRuns(engine())) return;
  AudioManager::Instance(engine())->PlaySE(kTouch);
  if (HpSc->IsDisplay) {
    HpSc->Exit();
    return;
  }
  for (auto& panel : Panels)
    if (panel && panel->IsDisplay) {
      panel->Exit();
      return;
    }
  // a page in a browser cannot quit: there the back key does nothing more
  if (QuitSc && engine().system().quit) QuitSc->Ondisplay();
}

}  // namespace game
