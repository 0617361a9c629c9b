#pragma once
// Base of the game's behaviours: the hooks the engine calls, and timed sequences.
//
// Hook order for one behaviour (see Engine::Frame for the whole frame):
//   Awake once when its object is first active, OnEnable at each activation,
//   Start once before its first Update, then FixedUpdate per fixed step, Update
//   per frame, OnGUI per drawing pass; OnTriggerEnter2D after the physics step
//   that found the contact; OnTouchDown / OnTouchUp for touches on its collider;
//   OnDisable when switched off; OnDestroy when removed.
// An exception thrown from any hook or routine step ends that call only: the
// engine logs it at error level and goes on with the next handler.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine_core.h"  // what a behaviour reaches through engine()
#include "platform/object.h"
#include "platform/routine.h"

namespace platform {

class Collider2D;

class Behaviour : public Component {
 public:
  virtual const char* className() const = 0;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnGUI() {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTouchDown() {}
  virtual void OnTouchUp() {}
  virtual void OnDestroy() {}

  void setEnabled(bool on) override;

  // Runs the routine at once up to its first wait, then leaves it to the frame loop.
  // The behaviour owns its routines: they end when it is removed, or its object is
  // removed or switched off.
  void StartRoutine(std::string_view name, Routine routine);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();
  bool IsRoutineRunning(std::string_view name) const;

  bool started() const { return started_; }

 private:
  friend class Engine;
  friend class Scheduler;
  bool awoken_ = false;
  bool started_ = false;
  size_t registryIndex_ = 0;  // place in the engine's update list
  std::vector<std::unique_ptr<RoutineRec>> routines_;  // in the order started
};

// Declares the class name a behaviour logs under (and that singletons report).
#define QB_BEHAVIOUR(Name)                                   \
 public:                                                     \
  static constexpr const char* kClassName = #Name;           \
  const char* className() const override { return kClassName; }

}  // namespace platform
