#pragma once
// Audio through SDL_mixer: one mixer channel per audio source, clips as chunks.
#include <memory>

#include "platform/audio.h"

namespace platform {

class SdlAudio : public AudioBackend {
 public:
  // opens the device at 48 kHz with a short buffer; null when there is no device
  static std::unique_ptr<SdlAudio> Open(int bufferFrames = 512);
  ~SdlAudio() override;
  void Prepare(AudioClip& clip) override;
  void Release(AudioClip& clip) override;
  int NewVoice() override;
  void Play(int voice, const AudioClip& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  int sampleRate() const override { return rate_; }
  double latencySeconds() const override { return static_cast<double>(buffer_) / rate_; }

 private:
  SdlAudio() = default;
  int rate_ = 48000, buffer_ = 512, voices_ = 0;
};

}  // namespace platform
