#pragma once
// Something drawn in the world, sorted with the others by order, then by depth
// (larger z is farther away), then by the order they were made.
#include "platform/object.h"

namespace platform {

class DrawContext;

class Drawable : public Component {
 public:
  int sortingOrder = 0;
  // drawn over the UI layers (effects that celebrate in front of a panel)
  bool overUi = false;
  // drawn last, over the panels of the UI layers marked overEffects too (a burst on a
  // result panel's mark)
  bool overPanels = false;
  virtual void Draw(DrawContext& ctx) = 0;
  uint64_t drawSeq = 0;       // set by the engine
  size_t registryIndex = 0;  // place in the engine's list

 protected:
  void OnAttach() override;
  void OnDetach() override;
};

}  // namespace platform
