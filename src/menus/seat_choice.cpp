#include "menus/seat_choice.h"

#include "audio/audio_manager.h"
#include "core/records.h"
#include "core/versus_seats.h"
#include "menus/title_buttons.h"
#include "menus/menu_focus.h"
#include "platform/store.h"
#include "platform/time.h"

namespace game {

namespace {
constexpr const char* kTouch = "touch";
}

void SeatChoice::Awake() {
  // the first time in a run: the seats as the records keep them
  auto& seats = engine().ClassState<VersusSeats>();
  if (seats.settled) return;
  seats.settled = true;
  const auto& store = engine().store();
  for (int s = 0; s < VersusSeats::SEATS; ++s) {
    const int level = store.GetInt(records::VsSeatKey(s), 0);
    seats.cpuErrorMs[static_cast<size_t>(s)] = VersusSeats::MsOf(level);  // anything but 1 to 3: a person
  }
}

int SeatChoice::Level(int seat) {
  const auto& seats = engine().ClassState<VersusSeats>();
  return seat >= 0 && seat < VersusSeats::SEATS ? VersusSeats::LevelOf(seats.cpuErrorMs[static_cast<size_t>(seat)]) : 0;
}

void SeatChoice::Open(int players) {
  if (players != 2 && players != 4) return;
  Players = players;
  // seats kept from a four-player game may all be the computer's in a two-player one
  auto& seats = engine().ClassState<VersusSeats>();
  if (seats.People(players) == 0) seats.cpuErrorMs[0] = VersusSeats::PERSON;
  const auto& at = players == 4 ? At4 : At2;
  for (size_t s = 0; s < Seat.size(); ++s) {
    platform::GameObject* button = Seat[s].get();
    if (!button) continue;
    button->SetActive(s < at.size());
    if (s >= at.size()) continue;
    button->transform().setLocalPosition({at[s].x, at[s].y, 0});
    // the arrows go by the rows the seats stand in now: the top edge's, then the bottom's
    if (MenuFocus* keys = Keys.get(); keys && s < keys->Row.size()) keys->Row[s] = at[s].y > 0 ? 0 : 1;
  }
  SwitchedFrame = engine().time().frameCount();
  gameObject().SetActive(true);
  Show();
}

void SeatChoice::Change(int seat) {
  if (seat < 0 || seat >= Players) return;
  AudioManager::Instance(engine())->PlaySE(kTouch);
  auto& seats = engine().ClassState<VersusSeats>();
  int next = (Level(seat) + 1) % LEVELS;
  // the last person's seat goes round to a person again
  if (next != 0 && !seats.IsComputer(seat) && seats.People(Players) == 1) next = 0;
  seats.cpuErrorMs[static_cast<size_t>(seat)] = VersusSeats::MsOf(next);
  engine().store().SetInt(records::VsSeatKey(seat), next);
  Show();
}

void SeatChoice::Play() {
  if (Players != 2 && Players != 4) return;
  StageSelect::Go(engine(), Players);
}

void SeatChoice::Close() {
  AudioManager::Instance(engine())->PlaySE(kTouch);
  SwitchedFrame = engine().time().frameCount();
  gameObject().SetActive(false);
}

void SeatChoice::Show() {
  for (int s = 0; s < VersusSeats::SEATS && s < static_cast<int>(Label.size()); ++s)
    if (platform::UIText* t = Label[static_cast<size_t>(s)].get()) t->text = TextOf(engine(), LEVEL_TEXT[Level(s)]);
}

}  // namespace game
