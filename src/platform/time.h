#pragma once
// The frame clock: scaled game time, real time beside it, and the fixed step.
#include <algorithm>

namespace platform {

class FrameClock {
 public:
  static constexpr float kFixedStep = 0.02f;
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;

  // game seconds of this frame (0 while the speed factor is 0); inside a fixed step, the step
  float deltaTime() const { return inFixedStep_ ? kFixedStep : delta_; }
  float unscaledDeltaTime() const { return unscaledDelta_; }
  double time() const { return gameTime_; }
  const double* timePtr() const { return &gameTime_; }
  double realtime() const { return realTime_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = std::max(0.0f, s); }
  long frameCount() const { return frame_; }
  const long* frameCountPtr() const { return &frame_; }

  // engine side
  void BeginFrame(double realDt) {
    ++frame_;
    realTime_ += realDt;
    unscaledDelta_ = static_cast<float>(std::min<double>(realDt, kMaxFrameTime));
    delta_ = unscaledDelta_ * timeScale_;
    gameTime_ += delta_;
    fixedOwed_ += delta_;
  }
  bool TakeFixedStep() {
    if (fixedOwed_ + 1e-7 < kFixedStep) return false;
    fixedOwed_ -= kFixedStep;
    return true;
  }
  void SetInFixedStep(bool v) { inFixedStep_ = v; }

 private:
  float delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
  double gameTime_ = 0, realTime_ = 0, fixedOwed_ = 0;
  long frame_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace platform
