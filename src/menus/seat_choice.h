#pragma once
// The seat screen: after two or four players were chosen, who plays each seat, a
// person or the computer at one of its three strengths. Each seat's button steps
// through them; one seat always stays a person's. The choice is kept for the rest of
// the run and in the records, and START goes on to the game as the player-count
// card would have.
#include <vector>

#include "core/texts.h"
#include "platform/behaviour.h"
#include "platform/ui.h"

namespace game {

class MenuFocus;

class SeatChoice : public platform::Behaviour {
  QB_BEHAVIOUR(SeatChoice)
 public:
  // by seat, 0 is player 1: each seat's button, and the text on it that says who plays it
  std::vector<platform::Ref<platform::GameObject>> Seat = std::vector<platform::Ref<platform::GameObject>>(4);
  std::vector<platform::Ref<platform::UIText>> Label = std::vector<platform::Ref<platform::UIText>>(4);
  // where the seats' buttons stand in a four-player and in a two-player game: as the
  // seats stand round the table (the ones past a two-player game's are hidden)
  std::vector<platform::Vec2> At4 = std::vector<platform::Vec2>(4), At2 = std::vector<platform::Vec2>(2);
  int Players = 0;  // 2 or 4 while shown
  // the screen's keys: the seats' rows follow where they stand
  platform::Ref<MenuFocus> Keys;

  // who plays, by level: a person, then the computer easy, normal and hard
  static constexpr int LEVELS = 4;
  static constexpr TextId LEVEL_TEXT[LEVELS] = {TextId::SeatPerson, TextId::SeatEasy, TextId::SeatNormal, TextId::SeatHard};

  void Awake() override;
  // shows the screen for a game of `players` (2 or 4); any other count does nothing
  void Open(int players);
  // the next level for `seat` (0 is player 1); the last person's seat stays a person's
  void Change(int seat);
  // on to the versus game with the seats as they stand
  void Play();
  void Close();
  // the level each seat of the game is set to
  int Level(int seat);
  // the frame it last opened or closed in: neither it nor the screen under it takes
  // keys in that frame (the key that opened or closed it was for the other)
  long SwitchedFrame = -1;

 private:
  void Show();
};

}  // namespace game
