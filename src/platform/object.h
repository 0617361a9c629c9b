#pragma once
// Scene objects and their components.
//
// Rules:
// - An object is created by the engine (Engine::CreateObject, a scene builder or a
//   clone of a Prefab) and removed by Engine::Destroy at the end of the frame.
// - Components are owned by their object; a component added while the object is
//   active in the tree is created at once (Awake, then OnEnable), one added while the
//   object is being built waits until the build has finished.
// - Transforms are local: position, Euler rotation in degrees and scale relative to
//   the parent. World values go through the parent chain.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math.h"
#include "platform/ref.h"

namespace platform {

class Engine;
class GameObject;
class Component;

// What a component is, by its class, for the looks by type (GetComponent, the engine's
// lists of live components): each concrete class gets one record per engine when its
// first component is attached, and learns once, with one dynamic_cast, whether it is
// each type it is asked about. Every later look is an array read, where a cast walked
// the class tree comparing type names.
class ComponentClass {
 public:
  // the index of a type looked for, one per type for the whole program
  template <class T>
  static std::size_t SlotOf() {
    static const std::size_t slot = NextSlot();
    return slot;
  }
  // whether components of this class are a T (sample: one of them)
  template <class T>
  bool Is(const Component& sample) const {
    const std::size_t slot = SlotOf<T>();
    if (slot < answers_.size() && answers_[slot] != kUnknown) return answers_[slot] == kYes;
    return Learn(slot, dynamic_cast<const T*>(&sample) != nullptr);
  }
  // the same by slot, for a list that keeps its type's test
  bool IsSlot(std::size_t slot, bool (*test)(const Component&), const Component& sample) const {
    if (slot < answers_.size() && answers_[slot] != kUnknown) return answers_[slot] == kYes;
    return Learn(slot, test(sample));
  }

 private:
  static constexpr std::uint8_t kUnknown = 0, kYes = 1, kNo = 2;
  static std::size_t NextSlot();
  bool Learn(std::size_t slot, bool yes) const;
  mutable std::vector<std::uint8_t> answers_;
};

// A component type's name for messages: behaviours declare theirs (QB_BEHAVIOUR)
template <class T>
const char* ComponentName() {
  if constexpr (requires { T::kClassName; }) return T::kClassName;
  else return "required component";
}

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return position_; }
  void setLocalPosition(Vec3 p) { position_ = p; }
  Vec3 localEulerAngles() const { return rotation_; }
  void setLocalEulerAngles(Vec3 r) { rotation_ = r; }
  Vec3 localScale() const { return scale_; }
  void setLocalScale(Vec3 s) { scale_ = s; }

  Vec3 position() const;  // world
  void setPosition(Vec3 world);
  Vec3 eulerAngles() const;  // world (sum of the chain; enough for flat scenes)
  void setEulerAngles(Vec3 world);
  Vec3 lossyScale() const;
  // turn about the axis facing the viewer
  void RotateZ(float degrees) { rotation_.z += degrees; }
  void Translate(Vec3 d) { setPosition(position() + d); }

  Affine2 localMatrix() const;
  Affine2 worldMatrix() const;
  // (cos, sin) of the world z rotation: the object's own right and up axes
  Vec2 up() const;

  GameObject& gameObject() const { return owner_; }

 private:
  GameObject& owner_;
  Vec3 position_{};
  Vec3 rotation_{};
  Vec3 scale_{1, 1, 1};
};

class Component : public Handleable {
 public:
  virtual ~Component() = default;
  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;
  bool enabled() const { return enabled_; }
  virtual void setEnabled(bool on) { enabled_ = on; }
  bool isActiveAndEnabled() const;
  bool destroyPending() const { return destroyPending_; }
  // this component as a T, or nothing: the class's own answer once it is attached
  template <class T>
  T* As() {
    if constexpr (std::is_base_of_v<Component, T>) {
      if (class_) return class_->Is<T>(*this) ? static_cast<T*>(this) : nullptr;
    }
    return dynamic_cast<T*>(this);
  }
  template <class T>
  const T* As() const {
    return const_cast<Component*>(this)->As<T>();
  }
  const ComponentClass* componentClass() const { return class_; }
  // what the UI drawing pass draws of it, asked of every component of every UI
  // object each frame: a field read, where a cast would compare type names
  enum class UiKind : std::uint8_t { None, Image, Text };
  UiKind uiKind() const { return uiKind_; }

 protected:
  UiKind uiKind_ = UiKind::None;
  // called when the component joins and leaves its object (registries, physics)
  virtual void OnAttach() {}
  virtual void OnDetach() {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* object_ = nullptr;
  const ComponentClass* class_ = nullptr;  // set when attached
  bool enabled_ = true;
  bool destroyPending_ = false;
};

class GameObject : public Handleable {
 public:
  GameObject(Engine& engine, std::string name, uint64_t id);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const char* t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return engine_; }
  uint64_t id() const { return id_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  // keeps the local transform; the world place moves with the new parent
  void SetParent(GameObject* parent);
  GameObject* FindChild(const std::string& name) const;  // direct or deeper, depth first

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyPending_)
        if (auto* t = c->template As<T>()) return t;
    return nullptr;
  }
  // the same as a weak handle, for fields that keep it past this frame
  template <class T>
  Ref<T> GetComponentRef() const {
    return Ref<T>(GetComponent<T>());
  }
  // when its absence is an error: throws EmptyReference naming the object
  template <class T>
  T& RequireComponent() const {
    if (T* t = GetComponent<T>()) return *t;
    throw EmptyReference(name_ + " has no " + ComponentName<T>());
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool destroyPending() const { return destroyPending_; }
  bool persistent() const { return persistent_; }

 private:
  friend class Engine;
  friend class Component;
  void Attach(std::unique_ptr<Component> c);
  void RefreshActive(bool parentActive);

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  uint64_t id_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool persistent_ = false;
  bool awoken_ = false;  // Awake has been delivered to its behaviours
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

inline Transform& Component::transform() const { return object_->transform(); }
inline Engine& Component::engine() const { return object_->engine(); }
inline bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && !object_->destroyPending() && object_->activeInHierarchy();
}

}  // namespace platform
