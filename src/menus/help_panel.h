#pragma once
// The two-page help panel of the title and the game scenes. It grows open and
// shrinks closed on real time, because in a game it is opened while the game
// clock is stopped.
#include <array>

#include "platform/behaviour.h"
#include "platform/ui.h"

namespace game {

class HelpPanel : public platform::Behaviour {
  QB_BEHAVIOUR(HelpPanel)
 public:
  std::array<platform::Ref<platform::GameObject>, 2> Page;
  platform::Ref<platform::UIText> PageNum;
  bool IsDisplay = false;
  bool SizeCHangeFlag = false;
  float SPEED = 1;
  int page = 0;
  float realDeltaTime = 0;
  float lastRealTime = 0;

  void Awake() override;
  void Update() override;
  void Ondisplay();
  void Exit();
  void PageChange();

 private:
  void Init();
  void SetScale(float s);
  float Scale() const { return transform().localScale().x; }
  platform::Routine SizeUp();
  platform::Routine SizeDown();
};

}  // namespace game
