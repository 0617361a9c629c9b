#include "platform/worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define QUILBERY_WORKERS 1
#include <pthread.h>
#endif

namespace platform {

namespace {

class Pool {
 public:
  // Never destroyed: at the end of the process its idle workers just stop with it.
  static Pool& Get() {
    static Pool* pool = new Pool();
    return *pool;
  }

  unsigned Threads() {
    std::lock_guard<std::mutex> lock(mutex_);
    StartLocked();
    return static_cast<unsigned>(threads_.size());
  }

  bool Post(std::function<void()> job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      StartLocked();
      if (threads_.empty()) return false;
      queue_.push_back(std::move(job));
    }
    ready_.notify_one();
    return true;
  }

 private:
  void StartLocked() {
#if defined(QUILBERY_WORKERS)
    if (started_) return;
    started_ = true;
    static std::once_flag forkHandler;
    std::call_once(forkHandler, [] { ::pthread_atfork(nullptr, nullptr, [] { Get().AfterFork(); }); });
    const unsigned hardware = std::thread::hardware_concurrency();
    const unsigned wanted = hardware > 1 ? hardware - 1 : 1;
    for (unsigned i = 0; i < wanted; ++i) {
      try {
        threads_.emplace_back([this] { Serve(); });
      } catch (const std::system_error&) {
        break;  // at the process's thread limit: fewer workers, or none
      }
    }
#endif
  }

  void Serve() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return !queue_.empty(); });
        job = std::move(queue_.front());
        queue_.pop_front();
      }
      job();  // a job's own failure is kept in its result: it never throws here
    }
  }

  // In a child of fork only the forking thread goes on: the workers are gone, and the
  // lock may have been held by one of them. The child starts its own when it needs
  // them; the jobs still queued wait for those (or for whoever asks for them).
  void AfterFork() {
    new (&mutex_) std::mutex();
    new (&ready_) std::condition_variable();
    // the parent's threads are not this process's to join or detach
    new std::vector<std::thread>(std::move(threads_));
    threads_.clear();
    started_ = false;
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> queue_;
  std::vector<std::thread> threads_;
  bool started_ = false;
};

}  // namespace

bool PostWork(std::function<void()> job) { return Pool::Get().Post(std::move(job)); }

unsigned WorkerThreads() { return Pool::Get().Threads(); }

}  // namespace platform
