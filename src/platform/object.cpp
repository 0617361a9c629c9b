#include "platform/object.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/engine.h"

namespace platform {

// ---- Transform ----------------------------------------------------------

Affine2 Transform::localMatrix() const {
  // Euler rotation applied z, then x, then y, seen from the front: a turn about y
  // or x shows as a squeeze (a mirror at 180 degrees) of that axis.
  // Most objects are not turned at all, and every drawn one is asked for its matrix
  // (and its parents' too) each frame: an angle of zero skips the sine and cosine,
  // whose values there (sin(±0) = ±0, cos(0) = 1) it gives exactly.
  auto turn = [](float degrees, float& c, float& s) {
    float r = degrees * kDegToRad;
    if (r == 0) {
      c = 1;
      s = r;
      return;
    }
    c = std::cos(r);
    s = std::sin(r);
  };
  float cz, sz, cx, sx, cy, sy;
  turn(rotation_.z, cz, sz);
  turn(rotation_.x, cx, sx);
  turn(rotation_.y, cy, sy);
  // top-left 2x2 of Ry * Rx, times Rz, times S
  float m00 = cy, m01 = sy * sx, m10 = 0, m11 = cx;
  Affine2 r;
  r.a = (m00 * cz + m01 * sz) * scale_.x;
  r.b = (m10 * cz + m11 * sz) * scale_.x;
  r.c = (m00 * -sz + m01 * cz) * scale_.y;
  r.d = (m10 * -sz + m11 * cz) * scale_.y;
  r.tx = position_.x;
  r.ty = position_.y;
  return r;
}

Affine2 Transform::worldMatrix() const {
  Affine2 m = localMatrix();
  for (GameObject* p = owner_.parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  GameObject* p = owner_.parent();
  if (!p) return position_;
  Vec2 w = p->transform().worldMatrix().Apply(position_.xy());
  return {w.x, w.y, p->transform().position().z + position_.z};
}

void Transform::setPosition(Vec3 world) {
  GameObject* p = owner_.parent();
  if (!p) {
    position_ = world;
    return;
  }
  Vec2 l = p->transform().worldMatrix().Inverse().Apply(world.xy());
  position_ = {l.x, l.y, world.z - p->transform().position().z};
}

Vec3 Transform::eulerAngles() const {
  Vec3 r = rotation_;
  for (GameObject* p = owner_.parent(); p; p = p->parent()) r += p->transform().localEulerAngles();
  return r;
}

void Transform::setEulerAngles(Vec3 world) {
  Vec3 parent{};
  if (GameObject* p = owner_.parent()) parent = p->transform().eulerAngles();
  rotation_ = world - parent;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = scale_;
  for (GameObject* p = owner_.parent(); p; p = p->parent()) {
    Vec3 ps = p->transform().localScale();
    s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
  }
  return s;
}

Vec2 Transform::up() const {
  float a = (eulerAngles().z + 90) * kDegToRad;
  return {std::cos(a), std::sin(a)};
}

// ---- ComponentClass -----------------------------------------------------

std::size_t ComponentClass::NextSlot() {
  // only hands out indices; the answers live in each engine's class records
  static std::atomic<std::size_t> next{0};
  return next++;
}

bool ComponentClass::Learn(std::size_t slot, bool yes) const {
  if (slot >= answers_.size()) answers_.resize(slot + 1, kUnknown);
  answers_[slot] = yes ? kYes : kNo;
  return yes;
}

// ---- GameObject ---------------------------------------------------------

GameObject::GameObject(Engine& engine, std::string name, uint64_t id)
    : engine_(engine), name_(std::move(name)), id_(id), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // children first when switching off, parents first when switching on, as a tree walk
  if (now) engine_.ObjectActivationChanged(*this, true);
  // by index: the hooks this runs may add children to this very list (and move it);
  // a child added meanwhile is visited too, and finds itself already up to date
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(now);
  if (!now) engine_.ObjectActivationChanged(*this, false);
}

void GameObject::SetParent(GameObject* parent) {
  if (parent_ == parent) return;
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::FindChild(const std::string& name) const {
  for (auto* c : children_) {
    if (c->name_ == name) return c;
    if (auto* d = c->FindChild(name)) return d;
  }
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  c->class_ = &engine_.ClassOf(*c);
  Component& ref = *c;
  components_.push_back(std::move(c));
  ref.OnAttach();
  engine_.ComponentAdded(*this, ref);
}

}  // namespace platform
