#pragma once
// What brings the title and the menus to life: the title's fly-in, the figures
// that swim across it, and small animators for menu and result elements.
#include <vector>

#include "platform/animator.h"
#include "platform/behaviour.h"
#include "platform/prefab.h"
#include "platform/sprite.h"
#include "platform/ui.h"

namespace game {

class TitleAnimetion : public platform::Behaviour {
  QB_BEHAVIOUR(TitleAnimetion)
 public:
  std::vector<platform::Ref<platform::GameObject>> MoveObj;
  platform::Ref<platform::GameObject> TitleText;
  float Pos_x = 0;
  float TitlePosy = 0;

  static constexpr float MENU_SHIFT = 600;  // off the right edge
  static constexpr float MENU_DELAY = 0.3f;
  static constexpr float TITLE_RAISE = 5;
  static constexpr float TITLE_DELAY = 1;
  void Start() override;
};

class StartCharaIns : public platform::Behaviour {
  QB_BEHAVIOUR(StartCharaIns)
 public:
  std::vector<platform::Prefab> Insect;  // the fish templates that swim across the title
  float TimeInterval = 3;
  float TimeCounter = 0;
  // textAdFlg is class-wide: the text pop-up is asked for once per launch
  static bool textAdFlg(platform::Engine& e);

  void Start() override;
  void Update() override;

 private:
  void Spawn();
};

class StartCharaMove : public platform::Behaviour {
  QB_BEHAVIOUR(StartCharaMove)
 public:
  float Up = 1;
  float Speed = 0;
  float Rad = 0;
  platform::Ref<platform::Animator> Anime;
  int CharaMove = 0;  // 0 moving left, anything else moving right

  static constexpr float EDGE = 11;
  void Start() override;
  void Update() override;
  void OnTouchDown() override;
};

class ButtonMove : public platform::Behaviour {
  QB_BEHAVIOUR(ButtonMove)
 public:
  float TimeInterval = 0;
  float Speed = 10;  // units per frame
  float TimeCounter = 0;
  float Pos_Y = 0;
  float MaxPos = 0;
  static constexpr float DROP = 500;
  void Start() override;
  void Update() override;
};

class PanelMove : public platform::Behaviour {
  QB_BEHAVIOUR(PanelMove)
 public:
  float Interval = 0;
  float Speed = 0;
  bool Up = false;
  int MovePatttern = 0;
  platform::Vec3 StartPos{};
  void OnEnable() override;
  void Update() override;
};

class PanelSize : public platform::Behaviour {
  QB_BEHAVIOUR(PanelSize)
 public:
  float MaxSiza = 1;
  float Speed = 1;
  float Size = 0;
  void OnEnable() override;
  void Start() override;
  void Update() override;
};

class EffectSize : public platform::Behaviour {
  QB_BEHAVIOUR(EffectSize)
 public:
  platform::Ref<platform::SpriteRenderer> MainSprite;
  float SizeUp = 1;
  float FadeSpeed = 0.3f;
  float Alpha = 0.5f;
  static constexpr float END_SCALE = 1.5f;
  void Start() override;
  void Update() override;
};

class CrownSize : public platform::Behaviour {
  QB_BEHAVIOUR(CrownSize)
 public:
  platform::Ref<platform::GameObject> Tra;  // not used
  static constexpr float GROWTH = 2;
  void OnEnable() override;
  void Update() override;
};

class FadeIn : public platform::Behaviour {
  QB_BEHAVIOUR(FadeIn)
 public:
  float TimeInterval = 0;
  float SPEED = 1;
  platform::Ref<platform::UIImage> MyImage;
  void Start() override;

 private:
  platform::Routine ImageFadein();
};

}  // namespace game
