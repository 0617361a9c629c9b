#pragma once
// Shows one turret's score, or the sum of two, without counting.
#include <vector>

#include "core/singleton.h"

#include "platform/ui.h"

namespace game {

class Point;

class PointText : public SingletonBehaviour<PointText> {
  QB_BEHAVIOUR(PointText)
 public:
  bool One = false;  // show the sum of the two turrets of Syuuter
  std::vector<platform::Ref<platform::GameObject>> Syuuter =
      std::vector<platform::Ref<platform::GameObject>>(2);
  int Score = 0;
  platform::Ref<platform::UIText> PointTxt;

  static constexpr size_t PAIR = 2;

  void Start() override;
  void Update() override;

 private:
  void Show();
  std::vector<platform::Ref<Point>> points_;  // the Point of each entry of Syuuter
  int shown_ = -1;
};

}  // namespace game
