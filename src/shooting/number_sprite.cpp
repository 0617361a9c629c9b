#include "shooting/number_sprite.h"

#include <algorithm>

#include "core/number_text.h"


namespace game {

void NumberSprite::Start() {
  DisText = gameObject().GetComponentRef<platform::UIText>();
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
  WriteNumber(*DisText, DisNumber);
  shown_ = DisNumber;
}

}  // namespace game
