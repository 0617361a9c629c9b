#pragma once
// Around play: the pause button, the pause menu's buttons and the sound toggle,
// the result screen's buttons, and the back key in a game scene and on the title.
#include <array>
#include <vector>

#include "platform/assets.h"
#include "platform/behaviour.h"
#include "platform/ui.h"

namespace game {

class HelpPanel;
class TitlePanel;

class Pause : public platform::Behaviour {
  QB_BEHAVIOUR(Pause)
 public:
  platform::Ref<platform::GameObject> Pose;  // the pause menu ("Pose": pause)
  platform::Ref<platform::GameObject> StartText;
  // the menu is made shown, so its sound toggle starts with the scene; hidden here
  void Start() override;
  // a phone's home button, a lost window focus or a minimised window pause the game
  // as the button does
  void Update() override;
  void PousePuss();
};

class ButtonAction : public platform::Behaviour {
  QB_BEHAVIOUR(ButtonAction)
 public:
  platform::Ref<platform::GameObject> VolObj;
  std::array<platform::Picture, 2> volSp{};    // 0 sound off, 1 sound on
  std::array<platform::Picture, 2> onvolSp{};  // the same, pressed
  platform::Ref<HelpPanel> HpSc;  // the help pages ("...Sc": a behaviour the scene hands it)
  platform::Ref<platform::UIImage> VolImage;
  platform::Ref<platform::UIButton> button;

  void Start() override;
  void BGMVol();
  void Retry();
  void Help();
  void StageSelectJump();
  void GameReStart();
  void HelpClose();

 private:
  void ChangeVol(int vol);
};

class ResultButton : public platform::Behaviour {
  QB_BEHAVIOUR(ResultButton)
 public:
  void Menu();
  void Retry();
};

class GameConductor : public platform::Behaviour {
  QB_BEHAVIOUR(GameConductor)
 public:
  platform::Ref<Pause> PauseSc;  // the pause button's behaviour
  platform::Ref<ButtonAction> ButtonActSc;  // the pause menu's buttons
  platform::Ref<ResultButton> ReButtonSc;  // the result's buttons
  void Update() override;
};

// The title's back key: it closes the help or a small panel that is up; with
// nothing up, on a desktop, it asks whether to quit.
class BackManager : public platform::Behaviour {
  QB_BEHAVIOUR(BackManager)
 public:
  platform::Ref<HelpPanel> HpSc;  // the help pages ("...Sc": a behaviour the scene hands it)
  std::vector<platform::Ref<TitlePanel>> Panels;
  platform::Ref<TitlePanel> QuitSc;
  void Update() override;
};

// the back key (Escape on a keyboard) went down this frame
bool BackKeyDown(platform::Engine& engine);

}  // namespace game
