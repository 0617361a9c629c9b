#include "picturebook/card_caption.h"

#include "platform/assets.h"

namespace game {

void CardCaption::Update() {
  const platform::Picture now = Card->picture;
  if (now == shown_) return;
  shown_ = now;
  First->text.clear();
  Second->text.clear();
  for (const Entry& e : Entries) {
    if (e.picture != now) continue;
    First->text = e.first;
    Second->text = e.second;
    return;
  }
}

}  // namespace game
