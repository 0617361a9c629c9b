#include "picturebook/col_panel.h"

#include <utility>

#include "core/records.h"
#include "menus/menu_focus.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace game {

namespace {
// the card rests off screen to the left, comes in to 0 and leaves to the right
constexpr float kInPlace = 0;
constexpr float kLeaveTo = 3000;
constexpr float kGoneAt = 1500;
constexpr float kMaxLeaving = 2;  // seconds
constexpr platform::Vec3 kRest{-1500, 0, -800};
constexpr float kMoveTime = 1;  // the tweening layer's default duration
constexpr float kHelpRest = 1;  // seconds of ignoring touches after the help is shown again
}  // namespace

FishCard FindFishCard(platform::Engine& engine) {
  FishCard card;
  card.object = engine.Find(ColPanel::PANEL_NAME);
  if (!card.object) {
    engine.log().Error(std::string(ColPanel::PANEL_NAME) + " is missing");
    return card;
  }
  card.image = card.object->GetComponent<platform::UIImage>();
  card.panel = card.object->GetComponent<ColPanel>();
  card.help = card.object->GetComponent<StartPanel>();
  return card;
}

void ColPanel::Start() {
  Back->SetActive(true);
  Display = false;
  Ok = true;
  TimeCounter = 0;
}

void ColPanel::Hit() {
  Display = true;
  Ok = false;
}

void ColPanel::PanelDes() {
  if (transform().localPosition().x == kInPlace) Display = false;
}

void ColPanel::Ask(Asked move, float x, platform::Ease ease) {
  // asked for every frame while wanted; the move under way carries on
  if (asked_ == move) return;
  auto& tweens = engine().tweens();
  tweens.StopAll(gameObject());
  platform::TweenOptions local;
  local.space = platform::TweenSpace::Local;
  tweens.MoveX(gameObject(), x, kMoveTime, ease, std::move(local));
  asked_ = move;
}

void ColPanel::Update() {
  if (Display) {
    Back->SetActive(false);
    Ask(Asked::In, kInPlace, platform::Ease::OutExpo);
    return;
  }
  const float x = transform().localPosition().x;
  if (x >= kInPlace) {
    TimeCounter += engine().time().deltaTime();
    Ask(Asked::Out, kLeaveTo, platform::Ease::InOutBack);
  }
  if (x >= kGoneAt || TimeCounter > kMaxLeaving) {
    engine().tweens().StopAll(gameObject());
    transform().setLocalPosition(kRest);
    Back->SetActive(true);
    Ok = true;
    TimeCounter = 0;
    asked_ = Asked::None;
  }
}

void StartPanel::Start() {
  On = engine().store().GetInt(records::FIRST, 0);
  if (On == 0) {
    ShowHelp();
    engine().store().SetInt(records::FIRST, 1);
  }
}

void StartPanel::Update() {
  auto& input = engine().input();
  // Return (a controller's A) and the back key too, as a keyboard player expects; a
  // key has no close button to reach for, so the one press puts the card away as well,
  // as soon as it stands in place
  const bool key = ConfirmKeyDown(engine()) || input.GetKeyDown("back");
  if (TR && (!input.touches().empty() || input.GetKeyDown("t") || key)) {
    tch = true;
    // only the help's card: on a later visit the first Return may be opening a fish's
    const FishCard card = key ? FindFishCard(engine()) : FishCard{};
    closeCard_ = card.image && card.image->picture == Help;
  }
  if (closeCard_) {
    FishCard card = FindFishCard(engine());
    if (!card.panel || !card.panel->Display) closeCard_ = false;
    else if (card.object->transform().localPosition().x == 0) {
      card.panel->PanelDes();
      closeCard_ = false;
    }
  }
  if (tch) {
    TR = false;
    FishIns->SetActive(true);
    Panel->SetActive(true);
    tch = false;
    Display = false;
  }
}

void StartPanel::ShowHelp() {
  FishIns->SetActive(false);  // no fish come while the help is read
  FishCard card = FindFishCard(engine());
  if (!card.image || !card.panel) {
    engine().log().Error(std::string(ColPanel::PANEL_NAME) + " lacks its image or ColPanel");
    return;
  }
  card.image->picture = Help;
  card.panel->Ok = false;
  card.panel->Display = true;
  Ha = 1;
}

void StartPanel::CollectHelp() {
  closeCard_ = false;
  ShowHelp();
  TR = false;
  Display = true;
  StartRoutine("Space", Space());
}

platform::Routine StartPanel::Space() {
  // the touch that asked for help must not dismiss it at once
  co_await platform::Seconds{kHelpRest};
  TR = true;
}

}  // namespace game
