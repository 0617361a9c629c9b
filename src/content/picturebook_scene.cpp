// "Picturebook": a page of sea with the catalogue's fish drifting across from both
// sides, the large card that slides in when a collected one is touched, the help
// card on the first visit, lanterns swinging at the top and a back control.
#include "content/picturebook_scene.h"

#include <cmath>
#include <cstdio>
#include <vector>
#include <string>

#include "audio/audio_manager.h"
#include "content/art/art.h"
#include "content/fish_figures.h"
#include "content/kit.h"
#include "content/menus.h"
#include "content/world_scenery.h"
#include "core/define.h"
#include "core/records.h"
#include "core/texts.h"
#include "enemies/back_fish.h"
#include "enemies/light_move.h"
#include "menus/fade_manager.h"
#include "menus/menu_focus.h"
#include "picturebook/card_caption.h"
#include "picturebook/col_back.h"
#include "picturebook/col_fish_ins.h"
#include "picturebook/col_fish_move.h"
#include "picturebook/col_panel.h"
#include "picturebook/fish_move.h"
#include "platform/resources.h"
#include "shooting/new_fish.h"

namespace content {

using namespace platform;
using T = game::TextId;

namespace {

constexpr float kHalfHeight = 5.625f;
constexpr float kSpawnInterval = 2.5f;  // seconds between pairs of fish
constexpr Vec2 kCardSize{720, 540};
constexpr Vec3 kCardRest{-1500, 0, -800};  // off screen to the left, where ColPanel parks it
constexpr float kCardBelow = -32;  // the card's middle, below the screen's
constexpr Vec2 kFishRing{1.7f, 1.7f};  // the keyboard's mark round a fish
constexpr float kFishInSight = 9;    // a fish's middle this near the middle: the arrows reach it
// the name plate of the card pictures lies 120 of their 360 units below the middle
constexpr float kNameY = -168, kSecondNameY = -206;
constexpr float kCardKeysDelay = 0.3f;  // real seconds a card stands read before its keys count

std::string Number(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

void Lanterns(Engine& e) {
  auto& swing = e.CreateObject("Lights");
  auto& move = swing.AddComponent<game::LightMove>();
  move.MaxRad = 10;
  move.MinRad = -10;
  move.SPEED = 12;
  for (float x : {-8.4f, 8.4f}) {
    auto& hook = e.CreateObject(x < 0 ? "LightLeft" : "LightRight");
    hook.transform().setLocalPosition({x, kHalfHeight, 20});
    SpriteChild(hook, "Lantern", "lantern", {0.9f, 1.71f}, {0, -0.86f, 0}, order::kScenery);
    move.LightObj.push_back(Ref<GameObject>(hook));
  }
}

void BobbingFish(Engine& e, const char* name, int number, Vec3 at, bool facingRight, float speed) {
  auto& o = e.CreateObject(name);
  o.transform().setLocalPosition(at);
  if (facingRight) o.transform().setLocalEulerAngles({0, 180, 0});
  AddSprite(o, FishArt(number, 0), {1.2f, 0.75f}, order::kScenery + 1);
  layer::Touch(Collider2D::Box(o, {1.1f, 0.7f}));
  auto& bob = o.AddComponent<game::FishMove>();
  bob.Speed = speed;
  bob.Interval = 0.3f;
}

}  // namespace

void BuildPictureBook(Engine& e, const Settings& settings) {
  BuildPersistent(e, settings);
  const bool en = game::Define::IsEnglishLanguage(e);

  MainCamera(e).clearEachFrame = false;  // the page covers the view

  auto& page = e.CreateObject("BackGround");
  page.transform().setLocalPosition({0, 0, 50});
  AddSprite(page, "book_bg", {20.02f, 11.25f}, order::kBackground);

  Lanterns(e);
  BobbingFish(e, "TitleFishLeft", 1, {-3.6f, 4.45f, 20}, true, 2.2f);
  BobbingFish(e, "TitleFishRight", 2, {3.6f, 4.45f, 20}, false, 2.6f);

  auto& schools = e.CreateObject("BackFishIns");
  schools.AddComponent<game::BackFishIns>().BackFish = BackSchool();  // Game false: they never stop

  auto& spawner = e.CreateObject("FishIns");
  auto& fishIns = spawner.AddComponent<game::ColFishIns>();
  fishIns.TimeInterval = kSpawnInterval;
  fishIns.FocusRing = e.assets().Svg("focus_round");
  fishIns.FocusRingSize = kFishRing;

  auto& canvas = Layer(e, "BookLayer", 5);
  auto& titlePlate = UiObject(canvas, "Title", {0, 318});
  UiImage(titlePlate, "score_plate", {420, 84});
  auto& titleText = UiObject(titlePlate, "TitleText", {0, 2});
  UiText(titleText, game::TextOf(T::PictureBook, en), 44, TextAlign::Center, Lettering());
  // how many of the fifty this player has found
  auto& found = UiObject(canvas, "FoundCount", {0, 262});
  const std::string count = std::to_string(game::FoundFish(e)) + " / " + std::to_string(game::BOOK_FISH);
  UiText(found, game::TextOf(T::Found, en) + count, 28, TextAlign::Center, Lettering(palette::kCream));

  auto& back = e.CreateObject("ColBack");
  auto& colBack = back.AddComponent<game::ColBack>();
  colBack.Stage = game::Define::SCENE_TITLE;
  game::ColBack* backSc = &colBack;
  // above the corner where the title's bottom-left banner stays up (no screen here changes it)
  auto& backButton = MenuButton(canvas, "BackButton", {-540, -232}, "button", {220, 90}, T::Back, [&e, backSc] {
    game::AudioManager::Instance(e)->PlaySE("touch");
    backSc->BackStage();
  });

  // the card layer lies over the page and its buttons
  auto& cardLayer = Layer(e, "CardLayer", 10);
  // the card stands a little below the middle, clear of the found line under the title
  auto& cardPlace = UiObject(cardLayer, "CardPlace", {0, kCardBelow});
  auto& card = UiObject(cardPlace, game::ColPanel::PANEL_NAME, {kCardRest.x, kCardRest.y});
  card.transform().setLocalPosition(kCardRest);
  auto& image = UiImage(card, "help_card", kCardSize);
  image.catchesTouches = true;
  // ColPanel first: its start readies the card, then StartPanel may open it with the help
  auto& panel = card.AddComponent<game::ColPanel>();
  panel.Back = Ref<GameObject>(backButton);
  auto& help = card.AddComponent<game::StartPanel>();
  help.FishIns = Ref<GameObject>(spawner);
  help.Help = e.assets().Svg("help_card");
  game::StartPanel* helpSc = &help;
  auto& helpButton = MenuButton(canvas, "HelpButton", {560, -310}, "button", {120, 90}, T::Question, [&e, helpSc] {
    game::AudioManager::Instance(e)->PlaySE("touch");
    helpSc->CollectHelp();
  });
  // on the first visit it waits until the help is dismissed; later ones have no help to wait for
  helpButton.SetActive(e.store().GetInt(game::records::FIRST, 0) != 0);
  help.Panel = Ref<GameObject>(helpButton);

  game::ColPanel* panelSc = &panel;
  auto& close = UiObject(card, "Close", {330, 240});
  UiImage(close, "button_close", {84, 84});
  close.AddComponent<UIButton>().onClick = [&e, panelSc] {
    game::AudioManager::Instance(e)->PlaySE("touch");
    panelSc->PanelDes();
  };

  // keys: Left and Right between BACK and "?", Return presses, Escape is BACK; while a
  // card is out Return and Escape close it (the help card's StartPanel closes it on the
  // key that puts the help away)
  WideFocus(backButton, {220, 90});
  WideFocus(helpButton, {120, 90});
  // the close picture's disc (radius 30 of its 64) is drawn smaller in its picture than a
  // round button's (52 of 120): the ring is sized to the disc, just outside it
  RoundFocus(close, {93, 93});
  // the arrows go anywhere on the page: over the fish in colour swimming by (Return
  // opens a fish's card), to BACK and to "?"
  auto& pageKeys = canvas.AddComponent<game::MenuFocus>();
  pageKeys.Spatial = true;
  pageKeys.Gather = [fish = Ref<game::ColFishIns>(fishIns), b = Ref<GameObject>(backButton),
                     h = Ref<GameObject>(helpButton)](std::vector<Ref<GameObject>>& items) {
    items.clear();
    items.push_back(b);  // first: the focus starts on BACK
    items.push_back(h);
    for (const auto& f : fish->Swimming())
      if (game::ColFishMove* m = f.get(); m && m->Collected() && std::fabs(m->transform().position().x) < kFishInSight)
        items.emplace_back(m->gameObject());
  };
  pageKeys.BackItem = Ref<GameObject>(backButton);
  pageKeys.Open = [panelSc] { return panelSc->Ok; };
  auto& cardKeys = card.AddComponent<game::MenuFocus>();
  cardKeys.Items = {Ref<GameObject>(close)};
  cardKeys.BackItem = Ref<GameObject>(close);
  cardKeys.Open = [panelSc, helpSc] { return panelSc->Display && panelSc->transform().localPosition().x == 0 && !helpSc->TR; };
  // the key that put the help away is not also the one that closes the card
  cardKeys.Delay = kCardKeysDelay;

  auto& first = UiObject(card, "Name", {0, kNameY});
  // on one line each inside the card's frame: a long name is set smaller
  auto& firstText = UiText(first, "", 34, TextAlign::Center, Lettering());
  firstText.box = {kCardSize.x - 90, 38};
  auto& second = UiObject(card, "OtherName", {0, kSecondNameY});
  auto& secondText = UiText(second, "", 24, TextAlign::Center, Lettering(palette::kYellow));
  secondText.box = {kCardSize.x - 90, 28};
  auto& caption = card.AddComponent<game::CardCaption>();
  caption.Card = Ref<UIImage>(image);
  caption.First = Ref<UIText>(firstText);
  caption.Second = Ref<UIText>(secondText);
  caption.Entries.push_back({help.Help, game::TextOf(T::BookHelp, en), game::TextOf(T::BookHelpNote, en),
                             game::TextOf(game::PointerWordsOf(T::BookHelp), en)});
  auto& res = ResourcesOf(e);
  for (const FishEntry& f : FishCatalogue()) {
    const std::string number = game::TextOf(T::FishNumber, en) + Number(f.number) + "  ";
    caption.Entries.push_back({res.LoadPicture(game::FishPath("Collect", f.number)), number + (en ? f.en : f.ja),
                               en ? f.ja : f.en, {}});
  }
}

void BuildFishSheet(Engine& e, const Settings& settings) {
  BuildPersistent(e, settings);
  const bool en = game::Define::IsEnglishLanguage(e);
  MainCamera(e).clearColor = Color::Hex(0xBFE6F7);
  // ten to a row, five rows, each fish at its size in play (1.36 units wide)
  const auto& book = FishCatalogue();
  for (size_t i = 0; i < book.size(); ++i) {
    const FishEntry& f = book[i];
    const float x = -8.55f + 1.9f * static_cast<float>(i % 10), y = 4.6f - 2.15f * static_cast<float>(i / 10);
    auto& o = e.CreateObject("Sheet" + Number(f.number));
    o.transform().setLocalPosition({x, y, 5});
    AddSprite(o, FishArt(f.number, 0), {1.36f, 0.85f}, order::kEnemies);
    auto& label = e.CreateObject("Label" + Number(f.number), &o);
    label.transform().setLocalPosition({0, -0.64f, 0});
    AddLettering(label, Number(f.number), 0.34f, order::kTexts,
                 Lettering(f.role == FishRole::Bad || f.role == FishRole::Poison ? 0xB9C7D6 : palette::kCream));
    auto& name = e.CreateObject("Name" + Number(f.number), &o);
    // staggered, so long names never run into their neighbours'
    name.transform().setLocalPosition({0, i % 2 == 0 ? -0.92f : -1.14f, 0});
    AddLettering(name, en ? f.en : f.ja, 0.21f, order::kTexts, Lettering(palette::kCream, palette::kOutline, 0.18f));
  }
}

}  // namespace content
