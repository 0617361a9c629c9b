/*
 * Each frame compares the card's picture and the touch flag with the last pair shown, and rewrites
 * both lines only on a change.
 */
#include "picturebook/card_caption.h"

#include "platform/assets.h"
#include "platform/system.h"

namespace game {

void CardCaption::Update() {
  const platform::Picture now = Card->picture;
  const bool touch = engine().system().touchScreen;
  if (now == shown_ && touch == shownTouch_) return;
  shown_ = now;
  shownTouch_ = touch;
  // A picture without an entry keeps both lines empty.
  First->text.clear();
  Second->text.clear();
  for (const Entry& e : Entries) {
    if (e.picture != now) continue;
    First->text = touch || e.firstPointed.empty() ? e.first : e.firstPointed;
    Second->text = e.second;
    return;
  }
}

}  // namespace game
