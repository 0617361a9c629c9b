#pragma once
// Routes each frame's touches to what they landed on (step 5 of Engine::Frame).
//
// Rules:
// - A touch that begins on a UI button presses it, and the button clicks when that
//   same touch ends on it or anywhere else (a finger that slides off still clicks,
//   as the game has always done). Buttons are drawn over the world, so they win.
// - Of several buttons under a touch, the one drawn last wins: the highest layer
//   sort order, then the later in the layer's tree.
// - A button is hit inside its hit area: UIButton::hitSize when set, otherwise the
//   size of its object's UIImage; both scaled with the object. A button with neither
//   cannot be touched.
// - A UIImage that catches touches (a panel, a dim, the shutter) is hit inside its
//   size, scaled with its object, and counts as drawn where it is: a touch whose
//   top-most hit is such an image presses nothing under it and reaches no collider.
//   A button on the same object is the button, not the catcher.
// - Any other touch lands on the top-most collider whose category is in the touch
//   layers (SetLayers); that object's behaviours hear OnTouchDown, and OnTouchUp when
//   the touch ends, even if the object has moved away.
#include <cstdint>
#include <vector>

#include "platform/input.h"
#include "platform/ref.h"

namespace platform {

class Behaviour;
class Collider2D;
class Engine;
class GameObject;
class UIButton;
class UILayer;

class TouchRouter {
 public:
  explicit TouchRouter(Engine& engine) : engine_(engine) {}
  void SetLayers(uint16_t layers) { layers_ = layers; }
  void Route(const std::vector<Touch>& touches, const std::vector<UILayer*>& uiLayers);
  // a scene load: touches still down belong to objects that are gone
  void Clear() { targets_.clear(); }
  // What is top-most of the UI under a point of the reference screen (origin
  // top-left): a button, a catching image (button empty, caught true), or nothing.
  struct UiHit {
    UIButton* button = nullptr;
    bool caught = false;
    bool any() const { return button || caught; }
  };
  UiHit UiAt(Vec2 reference, const std::vector<UILayer*>& uiLayers);
  // the top-most collider in the touch layers under a point of the reference screen,
  // none where the UI lies over it
  Collider2D* ColliderAt(Vec2 reference, const std::vector<UILayer*>& uiLayers);

 private:
  struct Target {
    int id;
    Ref<GameObject> object;
    Ref<UIButton> button;
  };
  void Began(const Touch& t, const std::vector<UILayer*>& uiLayers);
  void Ended(const Touch& t);
  void Tell(GameObject& o, bool down);

  Engine& engine_;
  uint16_t layers_ = 0xFFFF;
  std::vector<Target> targets_;
  std::vector<GameObject*> walk_;      // reused: no allocation per touch
  std::vector<Behaviour*> listeners_;  // reused
};

}  // namespace platform
