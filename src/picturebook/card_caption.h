#pragma once
// The lettering under the picture on the picture book's card: which texts go with
// which card picture is scene data; this shows the right ones whenever the card's
// picture changes, and in the words of the way the player points.
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/behaviour.h"
#include "platform/ui.h"

namespace game {

class CardCaption : public platform::Behaviour {
  QB_BEHAVIOUR(CardCaption)
 public:
  struct Entry {
    platform::Picture picture;
    std::string first, second;
    // the first line as a player with a mouse and keys reads it (empty: the same)
    std::string firstPointed;
  };
  platform::Ref<platform::UIImage> Card;
  platform::Ref<platform::UIText> First;
  platform::Ref<platform::UIText> Second;
  std::vector<Entry> Entries;

  void Update() override;

 private:
  platform::Picture shown_ = nullptr;
  bool shownTouch_ = false;
};

}  // namespace game
