#pragma once
// Audio through SDL_mixer: one mixer channel per audio source, clips as chunks made in
// the mixer's own format (16-bit, the device's rate and channel count). Music is kept
// once, mono 16-bit, and added into every speaker pair through the mixer's music hook
// with the arithmetic the mixer uses for a channel: a loop is megabytes, and a copy per
// speaker would only double it. While there is no device (none at start, or it went
// away) the voices play silently on the clock, as headless runs do, and a device that
// appears is opened and takes over; the mixer library itself is loaded only then.
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio.h"
#include "platform/log.h"
#include "platform/null/null_audio.h"

namespace platform {

class SdlAudio : public AudioBackend {
 public:
  struct Request {
    int rate = 48000;  // what is asked for; the device may open at a rate of its own
    int channels = 2;
    int bufferFrames = 512;
  };
  // Always a backend: without a device it plays silently until one appears.
  // Notices (a device gone, opened, refused) go to `log` when given.
  static std::unique_ptr<SdlAudio> Open(const FrameClock* clock, Log* log, Request request);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Prepare(AudioClip& clip) override;
  void Release(AudioClip& clip) override;
  int NewVoice() override;
  void Play(int voice, const AudioClip& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  int PlayingCount(const AudioClip& clip) const override;
  int sampleRate() const override { return rate_; }
  double latencySeconds() const override { return static_cast<double>(request_.bufferFrames) / rate_; }
  // the samples only matter to a device; without one the clips' lengths are enough
  bool needsSamples() const override { return open_; }
  ClipConverter Converter() const override;
  void OutputDeviceRemoved() override;
  void OutputDeviceAdded() override;

  bool hasDevice() const { return open_; }
  int channels() const { return channels_; }
  // bytes of sound kept for the mixer, all clips together
  std::size_t bankBytes() const;

  // The mixer's own arithmetic, shared with the tests that check the mix for headroom:
  // a source volume 0..1 as a mixer channel volume, and mono float samples as 16-bit
  // frames of `channels` (the front pair carries the sound; other speakers stay silent).
  static int MixerVolume(float volume);
  static void ToMixerPcm(std::span<const float> mono, int channels, std::span<std::int16_t> out);
  // Music's share of the mix: mono 16-bit frames at a mixer volume added into frames of `channels`, on the front
  // pair, saturating, exactly as the mixer adds a channel of the same sound in every speaker pair.
  static void AddMusic(std::span<const std::int16_t> mono, int volume, int channels, std::span<std::int16_t> out);
  // what the mixer's music hook does with each device buffer (the audio thread)
  void MixMusic(std::int16_t* out, std::size_t frames);

 private:
  SdlAudio(const FrameClock* clock, Log* log, Request request) : request_(request), log_(log), silent_(clock) {}
  bool OpenDevice();
  void CloseDevice();
  // no device, or its clip is still being made: the voice keeps time on the clock
  bool Silent(int voice) const { return !open_ || (voices_[voice].clip && voices_[voice].clip->pending); }
  void PlayOnDevice(int voice);
  void StopOnDevice(int voice);
  // makes (or makes again, for a device of another format) the mixer's copy of a clip
  void Build(AudioClip& clip);
  void HaltVoicesOf(const AudioClip& clip);

  struct Voice {
    const AudioClip* clip = nullptr;
    bool loop = false;
    float volume = 1;
    int take = 0;
  };
  Request request_;
  Log* log_;
  NullAudio silent_;  // plays while there is no device
  bool subsystem_ = false;  // SDL's audio started by us
  bool open_ = false;
  bool built_ = false;  // the clips have been made for a device at least once
  int rate_ = 48000, channels_ = 2;
  std::vector<Voice> voices_;
  // A voice playing music through the hook; one per voice, read by the audio thread under musicLock_.
  struct Stream {
    const std::int16_t* pcm = nullptr;
    std::size_t frames = 0, at = 0;
    int volume = 0;
    bool loop = false, playing = false, paused = false;
  };
  mutable std::mutex musicLock_;
  std::vector<Stream> streams_;
  std::vector<AudioClip*> clips_;  // every prepared clip, to rebuild for a new device
};

}  // namespace platform
