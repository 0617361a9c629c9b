#pragma once
// The lettering under the picture on the picture book's card: which texts go with
// which card picture is scene data; this shows the right ones whenever the card's
// picture changes.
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
  };
  platform::Ref<platform::UIImage> Card;
  platform::Ref<platform::UIText> First;
  platform::Ref<platform::UIText> Second;
  std::vector<Entry> Entries;

  void Update() override;

 private:
  platform::Picture shown_ = nullptr;
};

}  // namespace game
