#pragma once
// The game's scenes are laid out in Japanese; this swaps in the English text or
// picture of its object on any device whose language is not Japanese, when the
// object is created, so the Japanese version is never shown there.
#include <string>

#include "core/texts.h"
#include "platform/assets.h"
#include "platform/behaviour.h"

namespace game {

class Localization : public platform::Behaviour {
  QB_BEHAVIOUR(Localization)
 public:
  platform::Picture EngSp = nullptr;
  platform::Picture OnEngSp = nullptr;  // none leaves the button's pressed picture alone
  std::string EngTx;
  bool Image = true;
  bool UI = true;
  TextId Id = TextId::None;  // a text of the table: its English becomes EngTx
  void Awake() override;
};

// A UI text that tells the player to touch, in the words of the way the player points
// now: touch or tap on a touch screen, click or press with a mouse and keys. It follows a
// change of device (the host tells from the last press) while it stands.
class PointerWords : public platform::Behaviour {
  QB_BEHAVIOUR(PointerWords)
 public:
  TextId Id = TextId::None;  // the touch screen's words
  void OnEnable() override;
  void Update() override;

 private:
  void Show(bool touch);
  int shown_ = -1;  // the way of pointing the text is in: 1 touch, 0 mouse, -1 none yet
};

// Developer aids: fill or clear the picture-book flags, clear old score keys.
class DebugButton : public platform::Behaviour {
  QB_BEHAVIOUR(DebugButton)
 public:
  int Length = 0;
  void Start() override { Length = 50; }
  void FishComp();
  void FishReset();
  void HightScoreReset();

 private:
  void SetFish(int value);
};

// Frames drawn per second, once per second of game time.
class FPSViewer : public platform::Behaviour {
  QB_BEHAVIOUR(FPSViewer)
 public:
  float nextTime = 0;
  int count = 0;
  void Start() override;
  void Update() override;
};

}  // namespace game
