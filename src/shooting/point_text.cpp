#include "shooting/point_text.h"

#include <cstdio>

#include "shooting/point.h"

namespace game {

void PointText::Start() {
  PointTxt = gameObject().GetComponent<platform::UIText>();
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
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", Score);
  PointTxt->text.assign(buf);
  shown_ = Score;
}

}  // namespace game
