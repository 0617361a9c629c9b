// The player-count screen: its three cards, the back button and the keys, and the seat
// screen that two and four players open from it.
#include "ads/ad_manager.h"
#include "audio/audio_manager.h"
#include "content/art/art.h"
#include "content/kit.h"
#include "content/menus.h"
#include "content/templates.h"
#include "core/define.h"
#include "core/texts.h"
#include "menus/fade_manager.h"
#include "menus/menu_focus.h"
#include "menus/seat_choice.h"
#include "menus/title_buttons.h"

namespace content {

using namespace platform;
using T = game::TextId;

namespace {
// The seat screen over the player-count screen: a button per seat, standing as the
// seats stand round the table (the top row are the seats along the top edge), each
// going round a person and the computer's three strengths; START and close.
game::SeatChoice& BuildSeatChoice(Engine& e) {
  auto [rootObj, panelObj] = DimmedPage(e, "SeatCanvas", 25, "SeatChoice", "SeatPanel", "SeatTitle", T::WhoPlays);
  GameObject& root = *rootObj;
  GameObject& panel = *panelObj;
  auto& seats = root.AddComponent<game::SeatChoice>();
  Ref<game::SeatChoice> c(seats);
  auto& hint = UiObject(panel, "SeatHint", {0, 142});
  LocalText(hint, T::SeatHint, 25, TextAlign::Center,
            Lettering(palette::kOutline, palette::kCream, 0));
  constexpr Vec2 kSeat{270, 80};
  // four players: 4 and 3 along the top, 1 and 2 along the bottom; two: 2 above 1
  seats.At4 = {{-142, -50}, {142, -50}, {142, 56}, {-142, 56}};
  seats.At2 = {{0, -50}, {0, 56}};
  std::vector<GameObject*> buttons;
  for (int s = 0; s < 4; ++s) {
    auto& seat = UiObject(panel, "Seat" + std::to_string(s + 1), seats.At4[static_cast<size_t>(s)]);
    UiImage(seat, "player_plate", kSeat).color = Color::Hex(palette::kSeats[s]);
    auto& button = seat.AddComponent<UIButton>();
    button.onClick = [c, s] { c->Change(s); };
    auto& number = UiObject(seat, "Number", {-112, 2});
    UiText(number, std::to_string(s + 1) + "P", 34, TextAlign::Left, Lettering(palette::kCream));
    auto& who = UiObject(seat, "Who", {114, 2});
    seats.Label[static_cast<size_t>(s)] = Ref<UIText>(UiText(who, "", 28, TextAlign::Right, Lettering()));
    seats.Seat[static_cast<size_t>(s)] = Ref<GameObject>(seat);
    WideFocus(seat, kSeat);
    buttons.push_back(&seat);
  }
  constexpr Vec2 kStart{300, 104};
  auto& start = MenuButton(panel, "Button_SeatStart", {0, -190}, "button_teal", kStart, T::Start, [c] { c->Play(); });
  WideFocus(start, kStart);
  auto& close = IconButton(panel, "Button_SeatClose", {270, 250}, "icon_close", [c] { c->Close(); }, {90, 90});

  // Up, Down, Left and Right go round the seats as they stand, then down to START;
  // Return presses, the back key closes. The focus starts on START: Return twice on
  // the player count plays with the seats as they were.
  auto& keys = root.AddComponent<game::MenuFocus>();
  const int rows[] = {1, 1, 0, 0};
  for (int s = 0; s < 4; ++s) {
    keys.Items.emplace_back(*buttons[static_cast<size_t>(s)]);
    keys.Row.push_back(rows[s]);
  }
  keys.Items.emplace_back(start);
  keys.Row.push_back(2);
  keys.BackItem = Ref<GameObject>(close);
  keys.Default = 4;
  seats.Keys = Ref<game::MenuFocus>(keys);
  keys.Open = [&e, c] { return c->SwitchedFrame != e.time().frameCount(); };
  root.SetActive(false);
  return seats;
}
}  // namespace

void BuildStageSelectScene(Engine& e, const Settings& settings) {
  BuildPersistent(e, settings);
  Backdrop(e);
  e.CreateObject("SelectAd").AddComponent<game::SelectAd>();

  auto& head = e.CreateObject("SelectTitle");
  head.transform().setLocalPosition({0, 3.9f, -2});
  LocalLettering(head, T::HowManyPlayers, 1.0f, order::kTexts, Lettering(palette::kYellow));

  struct Card {
    int players;
    float x;
    game::TextId label;
  } cards[] = {{1, -6, T::OnePlayer}, {2, 0, T::TwoPlayers}, {4, 6, T::FourPlayers}};
  std::vector<Ref<GameObject>> cardsMade;
  for (auto& c : cards) {
    auto& card = e.CreateObject("StageSelect" + std::to_string(c.players) + "P");
    card.transform().setLocalPosition({c.x, 0, -1});
    AddSprite(card, "panel_select", {4.2f, 5.2f}, order::kTexts - 2);
    // the keyboard's focus round the card (drawn on 340 x 420, the frame on 380 x 460)
    auto& mark = e.CreateObject(game::MenuFocus::FOCUS_MARK, &card);
    AddSprite(mark, "focus_card", {4.2f * 380 / 340, 5.2f * 460 / 420}, order::kTexts - 2);
    mark.SetActive(false);
    cardsMade.emplace_back(card);
    layer::Touch(Collider2D::Box(card, {4.0f, 5.0f}));
    card.AddComponent<game::StageSelect>().PlayerNum = c.players;
    auto& big = e.CreateObject("Count", &card);
    big.transform().setLocalPosition({0, 2.05f, -0.1f});
    AddLettering(big, std::to_string(c.players) + "P", 0.9f, order::kTexts, Lettering());
    for (int i = 0; i < c.players; ++i) {
      float cols = c.players == 4 ? 2 : static_cast<float>(c.players);
      int col = i % 2, rowIndex = c.players == 4 ? i / 2 : 0;
      float x = cols == 1 ? 0 : (col == 0 ? -0.8f : 0.8f);
      float y = c.players == 4 ? 0.55f - rowIndex * 1.3f : 0;
      auto& tur = e.CreateObject("Turret", &card);
      tur.transform().setLocalPosition({x, y, -0.1f});
      AddSprite(tur, "turret_base", {1.3f, 0.78f}, order::kTexts - 1);
    }
    auto& label = e.CreateObject("Label", &card);
    label.transform().setLocalPosition({0, -1.8f, -0.1f});
    LocalLettering(label, c.label, 0.6f, order::kTexts, Lettering(palette::kOrange, palette::kOutline, 0.1f));
  }

  auto& canvas = Layer(e, "SelectCanvas", 0);
  auto& back = IconButton(canvas, "Button_Back", {-590, 300}, "icon_close", [&e] {
    game::AudioManager::Instance(e)->PlaySE("touch");
    game::FadeManager::Instance(e)->LoadLevel(game::Define::SCENE_TITLE, game::FadeManager::INTERVAL);
  });
  // two and four players choose who plays each seat first
  auto& seatChoice = BuildSeatChoice(e);
  for (auto& card : cardsMade)
    if (auto* select = card->GetComponent<game::StageSelect>(); select && select->PlayerNum != 1)
      select->Seats = Ref<game::SeatChoice>(seatChoice);

  // Left and Right pick a card, Return takes it; the back key is the close button.
  // Not while the seat screen is up, nor in the frame it opened or closed in.
  auto& keys = canvas.AddComponent<game::MenuFocus>();
  keys.Items = cardsMade;
  keys.Row.assign(cardsMade.size(), 0);
  keys.BackItem = Ref<GameObject>(back);
  keys.Open = [&e, c = Ref<game::SeatChoice>(seatChoice)] {
    return !c->gameObject().activeSelf() && c->SwitchedFrame != e.time().frameCount();
  };
}

}  // namespace content
