#include "platform/touch_router.h"

#include <cmath>

#include "platform/engine.h"

namespace platform {

namespace {

// Whether a point of the reference screen is inside an area of this size at scale 1
// centred on the object.
bool Inside(GameObject& o, Vec2 size, Vec2 reference) {
  Vec3 p = o.transform().position();
  Vec3 s = o.transform().lossyScale();
  // shrunk to nothing (a closed help panel's buttons) it covers no point, not even its centre
  if (size.x * s.x == 0 || size.y * s.y == 0) return false;
  // UI positions have their origin at the screen's centre, y up
  float rx = reference.x - (p.x + kReferenceWidth / 2), ry = (kReferenceHeight / 2 - p.y) - reference.y;
  return std::abs(rx) <= size.x * std::abs(s.x) / 2 && std::abs(ry) <= size.y * std::abs(s.y) / 2;
}

// Whether a point of the reference screen is inside the button's hit area.
bool Hits(const UIButton& button, Vec2 reference) {
  GameObject& o = button.gameObject();
  Vec2 size = button.hitSize;
  if (size.x <= 0 || size.y <= 0) {
    const UIImage* img = o.GetComponent<UIImage>();
    if (!img) return false;
    size = img->size;
  }
  return Inside(o, size, reference);
}

bool Catches(GameObject& o, Vec2 reference) {
  const UIImage* img = o.GetComponent<UIImage>();
  if (!img || !img->catchesTouches || !img->enabled()) return false;
  return Inside(o, img->size, reference);
}

}  // namespace

TouchRouter::UiHit TouchRouter::UiAt(Vec2 reference, const std::vector<UILayer*>& uiLayers) {
  UiHit hit;
  const UILayer* hitLayer = nullptr;
  for (UILayer* layer : uiLayers) {
    if (!layer->gameObject().activeInHierarchy()) continue;
    // drawn in sort order, equal orders in the order made: a later equal one is on top
    if (hitLayer && layer->sortOrder < hitLayer->sortOrder) continue;
    // in drawing order (parents before children, children in order): the last hit is on top
    UiHit inLayer;
    walk_.clear();
    walk_.push_back(&layer->gameObject());
    while (!walk_.empty()) {
      GameObject* o = walk_.back();
      walk_.pop_back();
      if (!o->activeInHierarchy() || o->destroyPending()) continue;
      if (auto* b = o->GetComponent<UIButton>(); b && b->enabled() && b->interactable && Hits(*b, reference))
        inLayer = {b, false};
      else if (Catches(*o, reference))
        inLayer = {nullptr, true};
      const auto& ch = o->children();
      for (size_t i = ch.size(); i-- > 0;) walk_.push_back(ch[i]);
    }
    if (inLayer.any()) {
      hit = inLayer;
      hitLayer = layer;
    }
  }
  return hit;
}

Collider2D* TouchRouter::ColliderAt(Vec2 reference, const std::vector<UILayer*>& uiLayers) {
  if (UiAt(reference, uiLayers).any()) return nullptr;
  // colliders may have moved since the last physics step
  PhysicsWorld& physics = engine_.physics();
  physics.Sync();
  return physics.OverlapPoint(engine_.ScreenToWorld(reference), layers_);
}

void TouchRouter::Route(const std::vector<Touch>& touches, const std::vector<UILayer*>& uiLayers) {
  for (const Touch& t : touches) {
    if (t.phase == TouchPhase::Began) Began(t, uiLayers);
    else if (t.phase == TouchPhase::Ended) Ended(t);
  }
}

void TouchRouter::Began(const Touch& t, const std::vector<UILayer*>& uiLayers) {
  Target target{t.id, {}, {}};
  UiHit ui = UiAt(t.position, uiLayers);
  if (UIButton* hit = ui.button) {
    hit->isPressed = true;
    target.button.Reset(hit);
    if (hit->pressed)
      if (auto* img = hit->gameObject().GetComponent<UIImage>()) img->picture = hit->pressed;
  } else if (!ui.caught) {
    // colliders may have moved since the last physics step
    engine_.physics().Sync();
    if (Collider2D* c = engine_.physics().OverlapPoint(engine_.ScreenToWorld(t.position), layers_)) {
      target.object.Reset(&c->gameObject());
      Tell(c->gameObject(), true);
    }
  }
  targets_.push_back(std::move(target));
}

void TouchRouter::Ended(const Touch& t) {
  for (auto it = targets_.begin(); it != targets_.end(); ++it) {
    if (it->id != t.id) continue;
    Target target = std::move(*it);
    targets_.erase(it);
    if (UIButton* btn = target.button.get()) {
      btn->isPressed = false;
      if (btn->pressed)
        if (auto* img = btn->gameObject().GetComponent<UIImage>()) img->picture = btn->normal;
      if (btn->isActiveAndEnabled() && btn->interactable && btn->onClick) engine_.Guard("UIButton", "onClick", btn->onClick);
    } else if (GameObject* o = target.object.get()) {
      Tell(*o, false);
    }
    return;
  }
}

void TouchRouter::Tell(GameObject& o, bool down) {
  // a hook may add components: the listeners are listed before the calls
  listeners_.clear();
  for (auto& comp : o.components())
    if (auto* b = comp->As<Behaviour>()) listeners_.push_back(b);
  for (size_t i = 0; i < listeners_.size(); ++i) {
    Behaviour* b = listeners_[i];
    if (!b->isActiveAndEnabled()) continue;
    if (down) engine_.Guard(b->className(), "OnTouchDown", [b] { b->OnTouchDown(); });
    else engine_.Guard(b->className(), "OnTouchUp", [b] { b->OnTouchUp(); });
  }
}

}  // namespace platform
