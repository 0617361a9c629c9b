#include "shooting/point_text.h"

#include "core/number_text.h"
#include "shooting/point.h"

#include "platform/ui.h"

namespace game {

void PointText::Start() {
  PointTxt = gameObject().GetComponentRef<platform::UIText>();
  points_.clear();
  for (auto& turret : Syuuter) points_.emplace_back(turret ? turret->GetComponent<Point>() : nullptr);
}

void PointText::Update() {
  if (!One) {
    Score = points_.at(0)->Score;
    Show();
  } else if (points_.size() == PAIR) {
    Score = points_[0]->Score + points_[1]->Score;
    Show();
  }
  // One set with another number of turrets: nothing to sum, the text stays
}

void PointText::Show() {
  if (!PointTxt || Score == shown_) return;
  WriteNumber(*PointTxt, Score);
  shown_ = Score;
}

}  // namespace game
