#pragma once
// One turret's score; every 5000 points in single play move the time of day on.
#include <string>

#include "core/singleton.h"

namespace game {

class NumberSprite;
class BackGroundSpChange;
class CamelIns;

class Point : public SingletonBehaviour<Point> {
  QB_BEHAVIOUR(Point)
 public:
  std::string Mode = "A";
  int Score = 0;
  platform::Ref<NumberSprite> NumSp;
  int type = 0;
  platform::Ref<BackGroundSpChange> BGSc;
  platform::Ref<CamelIns> CamelInsSc;
  int ChangeNum = 0;

  void ScoreUp(int Up);
  void DebugButton_5000() { ScoreUp(5000); }
};

}  // namespace game
