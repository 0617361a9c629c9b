#pragma once
// One player's frame on the versus result: the score counts up from 0 in about 30
// steps, each decimal digit drawn as a picture on a row of digit images named
// "Number" + Type + the place in two figures ("NumberP100" is the ones of Type "P1").
// And the switch between the two-player and the four-player result layouts.
#include <array>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/behaviour.h"
#include "platform/ui.h"

namespace game {

class VSResultText : public platform::Behaviour {
  QB_BEHAVIOUR(VSResultText)
 public:
  static constexpr float Interval = 0.033333335f;  // the least time between two steps
  static constexpr int MAX_PLACES = 10;            // an int has at most ten decimal digits
  static constexpr int STEPS = 30;                 // a count-up adds a thirtieth a step

  platform::Ref<platform::GameObject> Launcher;  // the player's turret: its score is counted
  std::array<platform::Picture, 10> NumSprite{};  // digit pictures by value
  std::string Type;
  int Number = 0;
  bool CountFinish = false;
  std::array<int, MAX_PLACES> Place{};  // digits of the value drawn, ones first
  int BeforNumber = 0;  // the number the count-up starts from ("Befor": before)
  float TImeCounter = 0;  // the count-up's clock, seconds

  // the name of the digit image at a place: "Number" + Type + at least two figures
  static std::string PlaceName(const std::string& type, int place);

  void OnEnable() override;
  void Start() override;
  void Update() override;

  // the row found by name, for tests and the trace
  const std::vector<platform::Ref<platform::UIImage>>& row() const { return row_; }

 private:
  void FindRow();
  void PlaceDigits();
  void ShowDigits();
  void TrimWidth();
  void Hide(size_t from);
  // The row is looked up by name once after the frame is switched on: the places do
  // not change while it counts, and a lookup per place each frame bought nothing.
  std::vector<platform::Ref<platform::UIImage>> row_;
  bool rowFound_ = false;
  bool longRowReported_ = false;
};

class VsResultSelect : public platform::Behaviour {
  QB_BEHAVIOUR(VsResultSelect)
 public:
  platform::Ref<platform::GameObject> Result4;
  platform::Ref<platform::GameObject> Result2;

  void OnEnable() override;
};

}  // namespace game
