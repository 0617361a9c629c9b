#pragma once
// The picture book fills by playing: the first time a player hits a fish of a
// number, that number is collected (saved at once under its fish key), and a short
// "NEW!" notice with the fish's name says so. The golden 99 is the bonus UFO's.
// The title's demo collects nothing: it is nobody's game.
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ui.h"

namespace game {

class NewFish : public platform::Behaviour {
  QB_BEHAVIOUR(NewFish)
 public:
  struct Name {
    int number = 0;
    std::string en, ja;
  };
  // every fish the book holds, with its two names (scene data)
  std::vector<Name> Names;
  // the notice: switched on with its text for ShowSeconds of game time
  platform::Ref<platform::GameObject> Notice;
  platform::Ref<platform::UIText> NoticeText;
  float ShowSeconds = 2;

  static constexpr int GOLDEN = 99;  // the bonus UFO's number in the book
  static constexpr int COLLECTED = 1;

  void Start() override;
  // a hit on the fish of this number (0: a creature the book does not hold)
  void Catch(int number);

 private:
  platform::Routine Hide();
};

// How many of the book's fish this player has found.
int FoundFish(platform::Engine& engine);
// the book's numbers: 1 to 49 and 99
inline constexpr int BOOK_FISH = 50;

}  // namespace game
