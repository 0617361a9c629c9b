#pragma once
// The title's choices: the three single-player modes, help, sharing and the
// maker's page (SceneJump), the player-count objects (StageSelect), the picture
// book (StageType), and in a game scene the layout switch (TypeChange).
#include <string>
#include <vector>

#include "core/define.h"
#include "platform/behaviour.h"
#include "platform/ui.h"

namespace game {

class HelpPanel;
class TitlePanel;
class SeatChoice;

class SceneJump : public platform::Behaviour {
  QB_BEHAVIOUR(SceneJump)
 public:
  platform::Ref<HelpPanel> HpSc;  // the help pages ("...Sc": a behaviour the scene hands it)
  // shown a moment when a share went to the clipboard (the desktop has no share sheet)
  platform::Ref<platform::GameObject> ShareNotice;
  // the desktop's About page, opened by the maker's-page button, and the question
  // before quitting
  platform::Ref<TitlePanel> AboutSc;
  platform::Ref<TitlePanel> QuitSc;

  static constexpr const char* STORE_ADDRESS = "https://play.google.com/store/apps/details?id=";
  static constexpr const char* PACKAGE_NAME = "io.github.quilbery";
  static constexpr const char* DEVELOPER_ADDRESS = "https://play.google.com/store/apps/dev?id=";
  static constexpr const char* DEVELOPER_NUMBER = "0";
  static constexpr float NOTICE_TIME = 2;

  void Button_GAME();
  void Button_GAMEHARD();
  void Button_GAMESPECIAL();
  void Button_Help();
  void Button_SocialConnect();
  void Button_Moravi();
  void Button_Language();
  // the quit question's answers
  void Button_QuitYes();
  void Button_QuitNo();

  // the text the share button hands over, in the device's language
  static std::string ShareMessage(bool english);

 private:
  void StartMode(int mode);
  platform::Routine HideNotice();
};

class StageSelect : public platform::Behaviour {
  QB_BEHAVIOUR(StageSelect)
 public:
  int PlayerNum = 1;
  // the seat screen a versus count opens before its game; none: straight to the game
  platform::Ref<SeatChoice> Seats;
  void OnTouchUp() override;
  // the touch sound, the fade to the game for `players` (1, 2 or 4) and the versus flag
  static void Go(platform::Engine& engine, int players);
};

class StageType : public platform::Behaviour {
  QB_BEHAVIOUR(StageType)
 public:
  void Collect();
};

class TypeChange : public platform::Behaviour {
  QB_BEHAVIOUR(TypeChange)
 public:
  std::vector<platform::Ref<platform::GameObject>> Cyling = std::vector<platform::Ref<platform::GameObject>>(3);
  std::vector<platform::Ref<platform::GameObject>> UIButton = std::vector<platform::Ref<platform::GameObject>>(3);
  // the layout index a layout name selects
  static int LayoutIndex(const std::string& type);
  void Awake() override;
};

}  // namespace game
