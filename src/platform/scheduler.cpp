/*
 * Runs coroutines from wait to wait. Start gives a routine to its behaviour, lists it in order_
 * and steps it at once; later, Resume walks that list and steps those whose wait is over. The
 * behaviour owns each record on the heap, so the raw pointers in order_ stay good while its vector
 * grows, but they must leave order_ once the record is freed. Stop only marks a routine dead and
 * the end of a walk frees it, while Forget and Clear take records out at once.
 */
#include "platform/scheduler.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/behaviour.h"
#include "platform/check.h"

namespace platform {

void Scheduler::Start(Behaviour& owner, std::string_view name, Routine routine) {
  // An empty routine counts as done too, so past this line there is a promise to fill in.
  if (routine.done()) return;
  if (!owner.gameObject().activeInHierarchy() || owner.destroyPending()) {
    log_.Error(std::string(owner.className()) + ": routine " + std::string(name) +
               " not started, its object is inactive");
    return;
  }
  auto& promise = routine.handle().promise();
  // the clocks its waits read: the engine's game time and frame count
  promise.gameClock = clock_.timePtr();
  promise.frameNumber = clock_.frameCountPtr();
  owner.routines_.push_back(std::make_unique<RoutineRec>(RoutineRec{&owner, std::string(name), std::move(routine)}));
  RoutineRec& r = *owner.routines_.back();
  order_.push_back(&r);
  Step(r);
}

void Scheduler::Step(RoutineRec& r) {
  // asked first: a broken rule may take the owner away during the step
  const char* owner = r.owner->className();
  // While this is set, a routine stopped during its own step keeps its frame until resume returns.
  r.running = true;
  r.routine.handle().resume();
  r.running = false;
  auto& p = r.routine.handle().promise();
  if (p.error) {
    const char* what = "unknown error";
    std::string text;
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
      text = e.what();
      what = text.c_str();
    } catch (...) {
    }
    log_.Error(std::string(owner) + "." + r.name + ": " + what);
    r.dead = true;
  }
  if (r.routine.done()) r.dead = true;
}

void Scheduler::Stop(Behaviour& owner, std::string_view name, bool all) {
  for (auto& r : owner.routines_)
    if (!r->dead && (all || r->name == name)) r->dead = true;
}

bool Scheduler::IsRunning(const Behaviour& owner, std::string_view name) const {
  for (auto& r : owner.routines_)
    if (!r->dead && r->name == name) return true;
  return false;
}

void Scheduler::Forget(Behaviour& owner) {
  if (owner.routines_.empty()) return;
  // Done first, while the records that this test reads still exist.
  order_.erase(std::remove_if(order_.begin(), order_.end(), [&](RoutineRec* r) { return r->owner == &owner; }),
               order_.end());
  for (auto& r : owner.routines_)
    if (!QB_ASSERT(!r->running)) {
      // its frame is in use: it is kept, ownerless, until the step is over
      r->dead = true;
      r->owner = nullptr;
      orphans_.push_back(std::move(r));
    }
  owner.routines_.clear();
}

bool Scheduler::Validate() const {
  bool ok = QB_ASSERT(orphans_.empty());
  for (const RoutineRec* r : order_) {
    ok &= QB_ASSERT(!r->running && r->owner);
    if (!r->owner) continue;
    const auto& own = r->owner->routines_;
    ok &= QB_ASSERT(std::find_if(own.begin(), own.end(), [r](auto& p) { return p.get() == r; }) != own.end());
  }
  return ok;
}

void Scheduler::Resume(bool endOfFrame) {
  // routines started during the walk join the end of the order and wait for the next one
  const long frame = clock_.frameCount();
  const double now = clock_.time();
  size_t n = order_.size();
  // A step may forget a behaviour and shrink order_, so its current size is checked as well as n.
  for (size_t i = 0; i < n && i < order_.size(); ++i) {
    RoutineRec& r = *order_[i];
    if (r.dead) continue;
    auto& p = r.routine.handle().promise();
    // Seconds{2} begun at game time 10 has wakeTime 12 and is due in the first ordinary walk at 12
    // or later; a NextFrame begun in frame 7 is due from frame 8.
    bool due = false;
    if (endOfFrame) due = p.wait == WaitKind::EndOfFrame;
    else if (p.wait == WaitKind::NextFrame) due = p.waitFrame < frame;
    else if (p.wait == WaitKind::Seconds) due = now >= p.wakeTime;
    if (!due) continue;
    p.wait = WaitKind::None;
    Step(r);
  }
  // stopped and finished ones go, wherever they sit (one may have stopped another)
  size_t out = 0;
  for (RoutineRec* r : order_) {
    if (r->dead && !r->running) {
      auto& own = r->owner->routines_;
      // This frees r, so nothing may read it afterwards.
      own.erase(std::remove_if(own.begin(), own.end(), [r](auto& p) { return p.get() == r; }), own.end());
      continue;
    }
    order_[out++] = r;
  }
  order_.resize(out);
  if (!orphans_.empty())
    orphans_.erase(std::remove_if(orphans_.begin(), orphans_.end(), [](auto& r) { return !r->running; }),
                   orphans_.end());
}

void Scheduler::Clear() {
  // Owners are gathered first because clearing routines_ frees the records that name them; an
  // owner listed twice is just cleared again.
  std::vector<Behaviour*> owners;
  for (RoutineRec* r : order_) owners.push_back(r->owner);
  order_.clear();
  for (Behaviour* b : owners) b->routines_.clear();
  orphans_.clear();
}

}  // namespace platform
