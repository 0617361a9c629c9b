#include "menus/menu_focus.h"

#include "platform/input.h"
#include "platform/time.h"

#include <cmath>

#include "menus/fade_manager.h"
#include "menus/sprite_syutter.h"

namespace game {

bool ConfirmKeyDown(platform::Engine& engine) {
  auto& in = engine.input();
  if (in.GetKeyDown("return")) return true;
  for (int p = 0; p < platform::Input::kMaxPlayers; ++p)
    if (in.ControllerButtonDown(p, platform::ControllerButton::South)) return true;
  return false;
}

void MenuFocus::OnEnable() {
  Focused = Default;
  OpenFor = 0;
  SinceConfirm = 0;
  shown_ = false;
  Mark(marked_, false);
  marked_ = -1;
}

void MenuFocus::OnDisable() { Unpress(); }

void MenuFocus::Unpress() {
  if (platform::UIButton* b = pressed_.get())
    if (auto* img = b->gameObject().GetComponent<platform::UIImage>()) img->picture = b->normal;
  pressed_.Reset(nullptr);
  pressedLeft_ = 0;
}

void MenuFocus::Mark(int item, bool shown) {
  if (item < 0 || item >= static_cast<int>(Items.size()) || !Items[item]) return;
  if (platform::GameObject* mark = Items[item]->FindChild(FOCUS_MARK)) mark->SetActive(shown);
}

void MenuFocus::Update() {
  auto& e = engine();
  float dt = e.time().unscaledDeltaTime();
  if (pressed_ && (pressedLeft_ -= dt) <= 0) Unpress();

  bool confirm = ConfirmKeyDown(e);
  bool rested = SinceConfirm >= Quiet;
  SinceConfirm = confirm ? 0 : SinceConfirm + dt;

  bool open = !Open || Open();
  OpenFor = open ? OpenFor + dt : 0;
  bool ready = open && OpenFor >= Delay;
  int count = static_cast<int>(Items.size());
  if (count > 0) Focused = Focused < 0 ? 0 : (Focused >= count ? count - 1 : Focused);
  // the mark changes only when the focus or the menu's readiness does
  if (ready != shown_ || (ready && marked_ != Focused)) {
    Mark(marked_, false);
    marked_ = ready ? Focused : -1;
    Mark(marked_, true);
    shown_ = ready;
  }
  if (!ready || FadeManager::Instance(e)->NowFade || !SpriteSyutter::Instance(e)->IsSyatter) return;

  auto& in = e.input();
  if (BackItem && in.GetKeyDown("back")) {
    Press(*BackItem);
    return;
  }
  if (count == 0) return;
  int across = 0, down = 0;
  if (in.GetKeyDown("up")) down = -1;
  else if (in.GetKeyDown("down")) down = 1;
  else if (in.GetKeyDown("left")) across = -1;
  else if (in.GetKeyDown("right")) across = 1;
  if (across != 0 || down != 0) {
    if (int next = Nearest(across, down); next >= 0) Focused = next;
    Mark(marked_, false);
    marked_ = Focused;
    Mark(marked_, true);
    return;
  }
  if (confirm && rested && Items[Focused]) Press(*Items[Focused]);
}

int MenuFocus::Nearest(int across, int down) {
  auto& e = engine();
  if (!Items[Focused]) return -1;
  auto rowOf = [&](int i) { return i < static_cast<int>(Row.size()) ? Row[i] : 0; };
  const int row = rowOf(Focused);
  const float from = e.ScreenPositionOf(*Items[Focused]).x;
  // Up and Down: the nearest row that way with an item showing, in it the item nearest
  // across; Left and Right: the nearest item that way in the same row. No wrapping
  // round: at an edge the focus stays.
  int best = -1, bestRows = 0;
  float bestAcross = 0;
  for (int i = 0; i < static_cast<int>(Items.size()); ++i) {
    if (i == Focused || !Items[i] || !Items[i]->activeInHierarchy()) continue;
    const int rows = (rowOf(i) - row) * (down != 0 ? down : 1);
    const float x = e.ScreenPositionOf(*Items[i]).x;
    if (down != 0 ? rows <= 0 : rows != 0 || (x - from) * static_cast<float>(across) <= 0) continue;
    const float away = std::fabs(x - from);
    if (best < 0 || rows < bestRows || (rows == bestRows && away < bestAcross)) {
      best = i;
      bestRows = rows;
      bestAcross = away;
    }
  }
  return best;
}

void MenuFocus::Press(platform::GameObject& item) {
  if (!item.activeInHierarchy()) return;
  if (auto* b = item.GetComponent<platform::UIButton>()) {
    if (!b->enabled() || !b->interactable) return;
    Unpress();
    if (b->pressed)
      if (auto* img = item.GetComponent<platform::UIImage>()) {
        img->picture = b->pressed;
        pressed_.Reset(b);
        pressedLeft_ = PRESS_SHOWN;
      }
    if (b->onClick) engine().Guard("UIButton", "onClick", b->onClick);
    return;
  }
  // a touchable object: its touch begins and ends, as a quick tap's does
  listeners_.clear();
  for (auto& c : item.components())
    if (auto* beh = c->As<platform::Behaviour>()) listeners_.push_back(beh);
  for (bool down : {true, false})
    for (auto* beh : listeners_)
      if (beh->isActiveAndEnabled()) engine().Guard(beh->className(), down ? "OnTouchDown" : "OnTouchUp", [&] {
          if (down) beh->OnTouchDown();
          else beh->OnTouchUp();
        });
}

}  // namespace game
