#pragma once
// Timed sequences as coroutines. A behaviour's member function returning Routine
// may co_await NextFrame{}, Seconds{t} (game time: stands still while the clock's
// speed is 0) or EndOfFrame{}. Behaviour::StartRoutine runs it at once up to its
// first wait; the frame loop resumes it afterwards.
#include <exception>
#include <string>
#include <utility>

#include "platform/coro.h"

namespace platform {

enum class WaitKind { None, NextFrame, Seconds, EndOfFrame };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double wakeTime = 0;
    const double* gameClock = nullptr;  // set when the routine is started
    // the frame a NextFrame wait began in: it resumes only in a later frame's routine
    // step, even when it began before that step of its own frame (in Update, a contact)
    const long* frameNumber = nullptr;
    long waitFrame = 0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  Handle handle() const { return h_; }
  bool done() const { return !h_ || h_.done(); }

 private:
  void Destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

class Behaviour;

// One started routine. Its behaviour owns it (removing the behaviour frees the frame);
// the scheduler only keeps the order routines were started in.
struct RoutineRec {
  Behaviour* owner;
  std::string name;
  Routine routine;
  bool dead = false;     // stopped or finished: its frame goes at the end of the next walk
  bool running = false;  // inside its step now
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::NextFrame;
    p.waitFrame = p.frameNumber ? *p.frameNumber : 0;
  }
  void await_resume() const noexcept {}
};

struct Seconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::Seconds;
    p.wakeTime = (p.gameClock ? *p.gameClock : 0.0) + seconds;
  }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::EndOfFrame; }
  void await_resume() const noexcept {}
};

}  // namespace platform
