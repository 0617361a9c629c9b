#pragma once
// One turret's score; every 5000 points in single play move the time of day on.
#include <string>

#include "core/singleton.h"
#include "core/time_of_day.h"


namespace game {

class NumberSprite;
class CamelIns;

class Point : public SingletonBehaviour<Point> {
  QB_BEHAVIOUR(Point)
 public:
  std::string Mode = "A";
  int Score = 0;
  platform::Ref<NumberSprite> NumSp;
  int type = 0;
  platform::Ref<TimeOfDayView> BGSc;  // the sky (effects/background_change.h)
  platform::Ref<CamelIns> CamelInsSc;  // the camels' maker ("Ins": instantiate)
  int Player = 0;  // the seat's number in a versus game (1 to 4); 0 in single play
  int ChangeNum = 0;  // times of day moved on in this game, also in GameManager::TimeOfDaySteps

  void ScoreUp(int Up);
  void DebugButton_5000() { ScoreUp(5000); }
};

}  // namespace game
