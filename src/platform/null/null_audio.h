#pragma once
// Audio without a device: keeps each voice's playing / paused / finished state on
// the real-time clock, so headless runs and tests see what a player would hear.
// The SDL backend also plays through one of these while its device is gone.
#include <vector>

#include "platform/audio.h"
#include "platform/time.h"

namespace platform {

class NullAudio : public AudioBackend {
 public:
  explicit NullAudio(const FrameClock* clock) : clock_(clock) {}
  // nothing to copy: only the length is kept
  void Prepare(AudioClip& clip) override { clip.ForgetSamples(); }
  void Release(AudioClip&) override {}
  int NewVoice() override {
    voices_.push_back({});
    return static_cast<int>(voices_.size()) - 1;
  }
  void Play(int v, const AudioClip& clip, bool loop, float volume) override {
    voices_[v] = {clock_->realtime(), clip.length(), loop, false, true, volume, &clip};
  }
  void Stop(int v) override { voices_[v].started = false; }
  void Pause(int v) override {
    if (IsPlaying(v)) voices_[v].paused = true;
  }
  void SetVolume(int v, float volume) override { voices_[v].volume = volume; }
  bool IsPlaying(int v) const override {
    const Voice& s = voices_[v];
    if (!s.started || s.paused) return false;
    // a clip counts as playing until its length has passed
    return s.loop || clock_->realtime() - s.start < s.length;
  }
  int PlayingCount(const AudioClip& clip) const override {
    int n = 0;
    for (int v = 0; v < static_cast<int>(voices_.size()); ++v)
      if (voices_[v].clip == &clip && IsPlaying(v)) ++n;
    return n;
  }
  int sampleRate() const override { return 48000; }
  bool needsSamples() const override { return false; }
  double latencySeconds() const override { return 0; }


 private:
  struct Voice {
    double start = 0, length = 0;
    bool loop = false, paused = false, started = false;
    float volume = 1;
    const AudioClip* clip = nullptr;
  };
  const FrameClock* clock_;
  std::vector<Voice> voices_;
};

}  // namespace platform
