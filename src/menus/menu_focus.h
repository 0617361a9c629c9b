#pragma once
// Lets a keyboard or a game controller use a menu made for touches. One item of
// the menu has the focus, marked by its child named "Focus"; the arrow keys (a
// controller's d-pad arrives as the same keys) move it to the item that way on the
// screen, row by row, and Return, the keypad's
// Enter or a controller's south button press it as a tap would: a button clicks
// with its pressed picture shown a moment, any other object hears its touch begin
// and end. Keys wait while a fade or the shutter runs. The items may stand in rows
// or anywhere (Spatial), and may come and go (Gather).
#include <functional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ui.h"

namespace game {

class MenuFocus : public platform::Behaviour {
  QB_BEHAVIOUR(MenuFocus)
 public:
  std::vector<platform::Ref<platform::GameObject>> Items;
  // the row of each item on the screen, top first (items past its end: row 0); Left
  // and Right move within a row, Up and Down between rows
  std::vector<int> Row;
  // the item focused each time the menu shows
  int Default = 0;
  int Focused = 0;
  // the item the back key presses; none: the back key belongs to someone else
  platform::Ref<platform::GameObject> BackItem;
  // For items that come and go (the picture book's fish drifting by): fills Items
  // afresh each frame. The focus stays on the object it was on; when that one is gone
  // it goes to the item nearest where it was.
  std::function<void(std::vector<platform::Ref<platform::GameObject>>&)> Gather;
  // The arrows go to the nearest item that way anywhere on the screen (Row unused):
  // for items that stand in no rows.
  bool Spatial = false;
  // Keys count only while Open holds (none: always), and only once it has held for
  // Delay real seconds: a key pressed for play must not skip what the end of play
  // brings up. The focus is shown from then on.
  std::function<bool()> Open;
  float Delay = 0;
  float OpenFor = 0;
  // A press counts only when the one before it came at least this many real seconds
  // earlier: a fire key still hammered when the menu comes up is not meant for it.
  float Quiet = 0;
  float SinceConfirm = 0;

  static constexpr const char* FOCUS_MARK = "Focus";
  static constexpr float PRESS_SHOWN = 0.12f;  // real seconds a key's press is seen

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // as a tap on the item
  void Press(platform::GameObject& item);

 private:
  void Mark(platform::GameObject* item, bool shown);
  // the item an arrow goes to from the focused one, -1: none that way
  int Nearest(int across, int down);
  int NearestThatWay(int across, int down);
  // after Gather: the focus back on its object, or on the item nearest where it was
  void Refocus();
  void Unpress();
  bool shown_ = false;
  platform::Ref<platform::GameObject> marked_;    // the item showing the mark
  platform::Ref<platform::GameObject> focusedOn_;  // the focused item as an object
  platform::Vec2 focusedAt_{};                     // where it was last seen
  bool tracking_ = false;                          // focusedOn_ holds one (it may be gone since)
  platform::Ref<platform::UIButton> pressed_;
  float pressedLeft_ = 0;
  std::vector<platform::Behaviour*> listeners_;  // reused
};

// Return, the keypad's Enter, or the south button of any controller went down this frame
bool ConfirmKeyDown(platform::Engine& engine);

}  // namespace game
