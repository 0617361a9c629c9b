#pragma once
// Runs the timed sequences (routines) of the behaviours.
//
// Rules:
// - Each behaviour owns its routines: removing it frees their frames. The scheduler
//   keeps only the order they were started in, and resumes them in that order.
// - Starting one runs it at once up to its first wait. A NextFrame wait resumes in the
//   routine step of a later frame, even if it began earlier in the same frame.
// - Stopping only marks a routine; its frame goes at the end of the next walk, so a
//   routine may stop itself or others while the walk is under way.
// - Forget(b) must be called before a behaviour is destroyed (the engine does so when
//   it removes one), never while one of its routines is inside its step (a broken
//   rule: that routine's frame is kept until its step is over, and never resumed).
#include <memory>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "platform/routine.h"
#include "platform/time.h"

namespace platform {

class Behaviour;

class Scheduler {
 public:
  Scheduler(const FrameClock& clock, Log& log) : clock_(clock), log_(log) {}
  ~Scheduler() { Clear(); }
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void Start(Behaviour& owner, std::string_view name, Routine routine);
  // all: every routine of the owner; otherwise those of that name
  void Stop(Behaviour& owner, std::string_view name, bool all);
  bool IsRunning(const Behaviour& owner, std::string_view name) const;
  // the owner goes: its records leave the order now, its frames with it
  void Forget(Behaviour& owner);
  // the routine step (endOfFrame false) or the end of the frame
  void Resume(bool endOfFrame);
  // frees every frame (a dying engine)
  void Clear();
  size_t count() const { return order_.size(); }
  // between steps: every record in the order is its owner's and none is inside its step
  bool Validate() const;

 private:
  void Step(RoutineRec& r);

  const FrameClock& clock_;
  Log& log_;
  std::vector<RoutineRec*> order_;  // not owned: each lives in its behaviour's list
  // routines whose owner was forgotten while they were inside their step (a broken
  // rule): kept here until the step is over
  std::vector<std::unique_ptr<RoutineRec>> orphans_;
};

}  // namespace platform
