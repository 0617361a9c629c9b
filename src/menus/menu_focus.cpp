/*
 * Gives a touch menu a focus that keys can move and press. Update first runs the timers, gathers
 * and clamps the items and settles the mark, and only then reads keys, acting on one a frame:
 * back, then an arrow, then confirm. Focused is an index into Items, while focusedOn_ and
 * focusedAt_ remember the object and its place, so that the focus can be found again after Gather
 * refills the list. Press acts out a tap, and Unpress puts the button's normal picture back.
 */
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
  // Starting from zero makes Quiet count from the moment the menu shows, even if no press came
  // before.
  SinceConfirm = 0;
  shown_ = false;
  // The mark is hidden before its reference is dropped; afterwards nothing here would know which
  // item still shows it.
  Mark(marked_.get(), false);
  marked_.Reset(nullptr);
  focusedOn_.Reset(nullptr);
  tracking_ = false;
}

// Otherwise a menu hidden during a press would come back with the pressed picture still up.
void MenuFocus::OnDisable() { Unpress(); }

void MenuFocus::Unpress() {
  if (platform::UIButton* b = pressed_.get())
    if (auto* img = b->gameObject().GetComponent<platform::UIImage>()) img->picture = b->normal;
  pressed_.Reset(nullptr);
  pressedLeft_ = 0;
}

void MenuFocus::Mark(platform::GameObject* item, bool shown) {
  if (!item) return;
  if (platform::GameObject* mark = item->FindChild(FOCUS_MARK)) mark->SetActive(shown);
}

void MenuFocus::Refocus() {
  const int count = static_cast<int>(Items.size());
  if (platform::GameObject* was = focusedOn_.get())
    for (int i = 0; i < count; ++i)
      if (Items[i].get() == was) {
        Focused = i;
        return;
      }
  if (!tracking_) return;  // nothing was focused yet
  // its object went (a fish swam off): the item nearest where it was
  int best = -1;
  float bestAway = 0;
  for (int i = 0; i < count; ++i) {
    if (!Items[i] || !Items[i]->activeInHierarchy()) continue;
    const platform::Vec2 d = engine().ScreenPositionOf(*Items[i]) - focusedAt_;
    const float away = d.x * d.x + d.y * d.y;
    if (best < 0 || away < bestAway) {
      best = i;
      bestAway = away;
    }
  }
  // With no item showing, the old index stays, and Update clamps it to the new list.
  if (best >= 0) Focused = best;
}

void MenuFocus::Update() {
  auto& e = engine();
  float dt = e.time().unscaledDeltaTime();
  if (pressed_ && (pressedLeft_ -= dt) <= 0) Unpress();

  bool confirm = ConfirmKeyDown(e);
  // Read before this frame's press resets the timer. With a Quiet of 0.5, a press 0.3 seconds
  // after the last one is ignored but still restarts the wait; one 0.6 seconds after that counts.
  bool rested = SinceConfirm >= Quiet;
  SinceConfirm = confirm ? 0 : SinceConfirm + dt;

  bool open = !Open || Open();
  OpenFor = open ? OpenFor + dt : 0;
  bool ready = open && OpenFor >= Delay;
  if (Gather) {
    Gather(Items);
    Refocus();
  }
  int count = static_cast<int>(Items.size());
  // A list that shrank pulls the focus to its last item: index 4 among three items becomes 2.
  if (count > 0) Focused = Focused < 0 ? 0 : (Focused >= count ? count - 1 : Focused);
  platform::GameObject* focused = count > 0 ? Items[Focused].get() : nullptr;
  if (focused) {
    focusedOn_.Reset(focused);
    focusedAt_ = e.ScreenPositionOf(*focused);
    tracking_ = true;
  }
  // the mark changes only when the focus or the menu's readiness does
  if (ready != shown_ || (ready && marked_.get() != focused)) {
    Mark(marked_.get(), false);
    marked_.Reset(ready ? focused : nullptr);
    Mark(marked_.get(), true);
    shown_ = ready;
  }
  // Tested after the timers and the mark, so those keep up during a fade or the shutter and only
  // the keys wait.
  if (!ready || FadeManager::Instance(e)->NowFade || !SpriteSyutter::Instance(e)->IsSyatter) return;

  auto& in = e.input();
  // Comes before the test for an empty list, so the back key works in a menu without items.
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
    if (int next = Spatial ? NearestThatWay(across, down) : Nearest(across, down); next >= 0) Focused = next;
    Mark(marked_.get(), false);
    marked_.Reset(Items[Focused].get());
    Mark(marked_.get(), true);
    if (marked_.get()) {
      // The remembered object must move along with the focus, or Refocus would take it back to the
      // old item after the next Gather.
      focusedOn_.Reset(marked_.get());
      focusedAt_ = e.ScreenPositionOf(*marked_);
    }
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
    // Counts rows in the direction of the key. From row 2, Up makes row 1 (1 - 2) * -1 = 1, a
    // candidate, and row 3 -1, which is skipped.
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

int MenuFocus::NearestThatWay(int across, int down) {
  auto& e = engine();
  if (!Items[Focused]) return -1;
  const platform::Vec2 from = e.ScreenPositionOf(*Items[Focused]);
  const platform::Vec2 way{static_cast<float>(across), static_cast<float>(down)};
  // the nearest that way, a step aside counted twice a step along
  int best = -1;
  float bestCost = 0;
  for (int i = 0; i < static_cast<int>(Items.size()); ++i) {
    if (i == Focused || !Items[i] || !Items[i]->activeInHierarchy()) continue;
    const platform::Vec2 d = e.ScreenPositionOf(*Items[i]) - from;
    // For Right, an item 100 across and 40 down has along 100 and aside 40, so it costs 180 and
    // loses to one 150 straight ahead.
    const float along = d.x * way.x + d.y * way.y;
    const float aside = std::fabs(d.x * way.y - d.y * way.x);
    if (along <= 0) continue;
    const float cost = along + 2 * aside;
    if (best < 0 || cost < bestCost) {
      best = i;
      bestCost = cost;
    }
  }
  return best;
}

void MenuFocus::Press(platform::GameObject& item) {
  if (!item.activeInHierarchy()) return;
  if (auto* b = item.GetComponent<platform::UIButton>()) {
    if (!b->enabled() || !b->interactable) return;
    // pressed_ holds a single button, so one still showing its press is put back before another
    // takes its place.
    Unpress();
    if (b->pressed)
      if (auto* img = item.GetComponent<platform::UIImage>()) {
        img->picture = b->pressed;
        pressed_.Reset(b);
        pressedLeft_ = PRESS_SHOWN;
      }
    // Called last, because the click may close this menu: pressed_ is set by then, and OnDisable
    // can restore the picture.
    if (b->onClick) engine().Guard("UIButton", "onClick", b->onClick);
    return;
  }
  // a touchable object: its touch begins and ends, as a quick tap's does
  listeners_.clear();
  // Listed once and walked twice, so the begin goes round all the listeners before the end does.
  // Each call tests again whether the behaviour is active, so one switched off by the begin does
  // not hear the end.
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
