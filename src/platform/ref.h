#pragma once
// Weak handles to objects and components.
//
// Rule: a Ref never dangles. When its target is removed (at the end of the frame
// it was destroyed in) the Ref reads as empty. Calling through an empty Ref throws
// EmptyReference; the engine catches it at the boundary of the hook or routine
// step that made the call, logs it and goes on, so a missing target ends only
// that one handler.
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

class EmptyReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Base of everything a Ref can point at: owns the token whose expiry empties Refs.
class Handleable {
 public:
  Handleable() : token_(std::make_shared<char>(0)) {}
  Handleable(const Handleable&) = delete;
  Handleable& operator=(const Handleable&) = delete;
  virtual ~Handleable() = default;
  std::weak_ptr<char> lifetimeToken() const { return token_; }
  bool alive() const { return token_ != nullptr; }

 protected:
  // empties every Ref to this; called by the engine when the target is removed
  void ExpireRefs() { token_.reset(); }

 private:
  std::shared_ptr<char> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), token_(other.token_) {}

  void Reset(T* target = nullptr) {
    ptr_ = target;
    token_ = target ? static_cast<const Handleable*>(target)->lifetimeToken() : std::weak_ptr<char>();
  }
  T* get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  template <class U>
  friend class Ref;
  T& Deref() const {
    T* p = get();
    if (!p) throw EmptyReference("call through an empty reference");
    return *p;
  }
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

// For the cases where a missing target is an error, not a state: gives the target or
// throws EmptyReference naming what was missing (the engine logs it and ends only the
// handler that asked). `what` says what was wanted, e.g. "the EndText".
template <class T>
T& Require(T* target, const char* what) {
  if (!target) throw EmptyReference(std::string("missing ") + what);
  return *target;
}
template <class T>
T& Require(const Ref<T>& target, const char* what) {
  return Require(target.get(), what);
}

}  // namespace platform
