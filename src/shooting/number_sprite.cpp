#include "shooting/number_sprite.h"

#include <algorithm>
#include <cstdio>

namespace game {

void NumberSprite::Start() {
  DisText = gameObject().GetComponent<platform::UIText>();
  DisNumber = 0;
  Show();
}

void NumberSprite::ScoreChange(int Score) {
  ten = Score - DisNumber;
  Number = Score;
}

void NumberSprite::Update() {
  if (DisNumber == Number) return;
  if (DisNumber < Number) {
    // A distance under COUNT_FRAMES would step by nothing and never arrive; step by
    // one then. The last step may pass the target; the next frame settles on it.
    DisNumber += std::max(1, ten / COUNT_FRAMES);
  } else {
    DisNumber = Number;
  }
  DisNumber = std::min(DisNumber, MAX_SHOWN);
  Show();
}

void NumberSprite::Show() {
  if (!DisText || DisNumber == shown_) return;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", DisNumber);
  DisText->text.assign(buf);
  shown_ = DisNumber;
}

}  // namespace game
