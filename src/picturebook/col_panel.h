#pragma once
// The large card of the picture book ("FishPanel"): ColPanel slides it in from the
// left and out to the right; StartPanel shows the help on it on the first visit
// ever, and again on request, and holds the fish still while help is up.
#include <array>

#include "platform/assets.h"
#include "platform/behaviour.h"
#include "platform/easing.h"
#include "platform/ui.h"

namespace game {

class ColPanel : public platform::Behaviour {
  QB_BEHAVIOUR(ColPanel)
 public:
  static constexpr const char* PANEL_NAME = "FishPanel";

  platform::Ref<platform::GameObject> Back;  // the back control, hidden while the card is out
  int Number = 0;  // not used
  bool Ok = false;  // the card is at rest and may be opened
  std::array<platform::Picture, 50> Collection{};  // not used
  float Speed = 0;  // not used
  bool Display = false;  // the card is wanted on screen
  float TimeCounter = 0;

  void Start() override;
  void Update() override;
  // open the card with whatever picture it holds
  void Hit();
  // close the card, only when it is exactly in place
  void PanelDes();

 private:
  // the move last asked of the tweening layer: asked again only when it changes
  enum class Asked { None, In, Out } asked_ = Asked::None;
  void Ask(Asked move, float x, platform::Ease ease);
};

class StartPanel : public platform::Behaviour {
  QB_BEHAVIOUR(StartPanel)
 public:
  platform::Ref<platform::GameObject> FishIns;  // holds the fish spawner
  platform::Ref<platform::GameObject> Panel;    // shown once help is dismissed
  bool Display = false;  // help is up: the fish stand still
  platform::Picture Help = nullptr;
  int On = 0;  // the saved "First"
  float Ha = 0;  // set, never read
  bool tch = false;  // a dismissing touch came
  bool TR = true;  // touches are accepted

  void Start() override;
  void Update() override;
  // show the help card again (the scene's help control)
  void CollectHelp();

 private:
  void ShowHelp();
  platform::Routine Space();
  bool closeCard_ = false;  // the help was put away by a key: the card goes too
};

// The card object and its parts, found by name: nullptr pieces when it is missing.
struct FishCard {
  platform::GameObject* object = nullptr;
  platform::UIImage* image = nullptr;
  ColPanel* panel = nullptr;
  StartPanel* help = nullptr;
};
FishCard FindFishCard(platform::Engine& engine);

}  // namespace game
