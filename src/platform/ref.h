#pragma once
// Weak handles to objects and components.
//
// Rule: a Ref never dangles. When its target is removed (at the end of the frame
// it was destroyed in) the Ref reads as empty. Calling through an empty Ref throws
// EmptyReference; the engine catches it at the boundary of the hook or routine
// step that made the call, logs it and goes on, so a missing target ends only
// that one handler. A Ref is the pointer and a generational handle (handle.h):
// making, copying and checking one counts nothing and allocates nothing.
#include <stdexcept>
#include <string>

#include "platform/handle.h"

namespace platform {

class EmptyReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Base of everything a Ref can point at: holds the handle whose release empties Refs.
class Handleable {
 public:
  Handleable() : handle_(HandleTable::Acquire()) {}
  Handleable(const Handleable&) = delete;
  Handleable& operator=(const Handleable&) = delete;
  virtual ~Handleable() { HandleTable::Release(handle_); }
  HandleId handle() const { return handle_; }
  bool alive() const { return HandleTable::Live(handle_); }

 protected:
  // empties every Ref to this; called by the engine when the target is removed
  void ExpireRefs() { HandleTable::Release(handle_); }

 private:
  HandleId handle_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), id_(other.id_) {}

  void Reset(T* target = nullptr) {
    ptr_ = target;
    id_ = target ? static_cast<const Handleable*>(target)->handle() : HandleId{};
  }
  T* get() const { return (ptr_ && HandleTable::Live(id_)) ? ptr_ : nullptr; }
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
  HandleId id_;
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
