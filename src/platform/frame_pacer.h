#pragma once
// Sleeps to a steady frame rate when nothing else (the display's vsync) paces the
// frames. Each frame is due one period after the last one was due, not one period
// after it ended, so time spent in a frame and the sleep's own lateness never add up
// to a slower rate; a frame more than a period late (a stall, a debugger) starts the
// count afresh instead of racing through frames to catch up.
#include <chrono>
#include <functional>
#include <thread>

namespace platform {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = std::function<Clock::time_point()>;
  using SleepUntil = std::function<void(Clock::time_point)>;

  explicit FramePacer(double hz = 60, Now now = Clock::now,
                      SleepUntil sleepUntil = [](Clock::time_point t) { std::this_thread::sleep_until(t); })
      : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz))),
        now_(std::move(now)),
        sleepUntil_(std::move(sleepUntil)) {}

  // waits until the next frame is due
  void Wait() {
    Clock::time_point now = now_();
    if (!started_ || now > due_ + period_) {
      started_ = true;
      due_ = now + period_;
    } else {
      due_ += period_;
    }
    if (now < due_) sleepUntil_(due_);
  }

 private:
  Clock::duration period_;
  Now now_;
  SleepUntil sleepUntil_;
  Clock::time_point due_{};
  bool started_ = false;
};

}  // namespace platform
