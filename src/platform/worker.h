#pragma once
// Work handed to the process's worker threads.
//
// There is one fixed set of workers, started on first use: one fewer than the
// machine's hardware threads, at least one. Jobs wait in one queue and are taken in
// the order they were given. Where no thread can be had (a build without threads, as
// in the browser, or a process at its thread limit) there are none, and each job is
// done on the thread that asks for its result, when it asks: slower, never lost.
//
// Asking for a result (Work::get) that no worker has begun does the job on the
// asking thread at once, so a job is never waited for behind longer ones, and a job
// that waits for another one cannot hold up the queue. Dropping a Work that no worker
// has begun leaves the job undone; one already under way is waited for.
//
// Which thread may touch what:
// - The main thread (the one that runs Engine::Frame and the host's step) owns the
//   engine and everything reached from it: objects, components and Refs, the log and
//   the trace, the saved records, assets and pictures, the renderer, SDL's video and
//   the audio backend's calls. None of these is touched from a worker.
// - A job is given copies of what it reads (names, sizes, a shared SVG source that
//   only reads tables) and hands back what it made through its Work: a rasterised
//   picture, a synthesized and converted sound, the font's path. The main thread takes
//   it from there (uploads the surface, gives the clip to the engine). A job does not
//   log; a failure is part of its result. A rule broken on a worker (QB_ASSERT) goes
//   to stderr, not to an engine's log.
// - The audio device's thread runs only the backend's mix; what it reads of the
//   voices is behind the audio backend's lock (see sdl_audio.h).
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

// Queues a job for a worker; false when there are no workers (the caller keeps it).
bool PostWork(std::function<void()> job);
// how many workers the process has (0: none could be started, or threads are not
// built in); starts them when none has been asked for yet
unsigned WorkerThreads();

template <class R>
class Work {
 public:
  struct State {
    template <class F>
    explicit State(F&& f) : task(std::forward<F>(f)), result(task.get_future()) {}
    // whoever claims the job first does it: a worker, or the thread that asks for it
    void Run() {
      if (!claimed.exchange(true)) task();
    }
    std::atomic<bool> claimed{false};
    std::packaged_task<R()> task;
    std::future<R> result;
    bool queued = false;  // a worker will take it
  };

  Work() = default;
  explicit Work(std::shared_ptr<State> s) : state_(std::move(s)) {}
  Work(Work&&) noexcept = default;
  Work& operator=(Work&& o) noexcept {
    if (this != &o) {
      Drop();
      state_ = std::move(o.state_);
    }
    return *this;
  }
  ~Work() { Drop(); }

  bool valid() const { return state_ != nullptr; }
  // the result can be had without waiting for another thread: it is done, or no
  // worker will do it (get does it here)
  bool ready() const {
    return state_ && (!state_->queued || state_->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
  }
  // the result (or what the job threw); the Work is empty afterwards
  R get() {
    std::shared_ptr<State> s = std::move(state_);
    s->Run();
    return s->result.get();
  }

 private:
  void Drop() {
    if (!state_) return;
    // begun elsewhere: wait, so that nothing it reads goes away under it
    if (state_->claimed.exchange(true)) state_->result.wait();
    state_.reset();
  }
  std::shared_ptr<State> state_;
};

template <class F>
Work<std::invoke_result_t<std::decay_t<F>>> StartWork(F&& work) {
  using R = std::invoke_result_t<std::decay_t<F>>;
  auto state = std::make_shared<typename Work<R>::State>(std::forward<F>(work));
  state->queued = PostWork([state] { state->Run(); });
  return Work<R>(std::move(state));
}

}  // namespace platform
