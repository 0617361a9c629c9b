#pragma once
// Audio on an SDL device, mixed by our own code in the device's callback: every voice
// is added into one sum per device buffer, each a little to the left or right (its
// pan), and a limiter on that sum keeps it under full scale. Clips are kept mono,
// 16-bit, at their own rate, and converted to the device's rate and speakers as they
// play; streamed clips (the music, the ambience) are made as they play and never kept.
// No mixer library is loaded: SDL_mixer and the dozen libraries it brings (MIDI,
// trackers, Opus, JACK...) were 2.2 MB of a run's size for formats the game never plays.
// While there is no device (none at start, or it went away) the voices play silently
// on the clock, as headless runs do, and a device that appears is opened and takes over.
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
    // the device is opened later, by the host (OutputDeviceAdded), not by Open; the clips are made for it meanwhile
    bool openLater = false;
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
  void SetPan(int voice, float pan) override;
  bool IsPlaying(int voice) const override;
  int PlayingCount(const AudioClip& clip) const override;
  int sampleRate() const override { return rate_; }
  double latencySeconds() const override { return static_cast<double>(request_.bufferFrames) / rate_; }
  // the samples only matter to a device; without one (and none to come) the clips' lengths are enough
  bool needsSamples() const override { return open_ || request_.openLater; }
  ClipConverter Converter() const override;
  void OutputDeviceRemoved() override;
  void OutputDeviceAdded() override;

  bool hasDevice() const { return open_; }
  int channels() const { return channels_; }
  // bytes of sound kept for the mix, all clips together
  std::size_t bankBytes() const;

  // The loudest the sum may be: just under -1 dBFS, in 16-bit units. The limiter holds every sample at or under it.
  static constexpr float kCeiling = 29100.0f;
  // The speakers' gains for a pan (-1 left .. 1 right): the middle keeps both at 1, as a sound that is not panned.
  static void PanGains(float pan, float& left, float& right);
  // mono float samples as the 16-bit samples the mix keeps
  static void ToPcm(std::span<const float> mono, std::span<std::int16_t> out);
  // What the device's callback does with each buffer (the audio thread): every voice that plays, added up, limited,
  // into `samples` interleaved samples of the device's speakers (the front pair carries the sound).
  void Mix(std::int16_t* out, std::size_t samples);
  // The device's thread stops asking for buffers (until the device is opened again): tests then mix each buffer
  // themselves.
  void HoldDevice();

 private:
  SdlAudio(const FrameClock* clock, Log* log, Request request) : request_(request), log_(log), silent_(clock) {}
  bool OpenDevice();
  void CloseDevice();
  // no device, or its clip is still being made: the voice keeps time on the clock
  bool Silent(int voice) const { return !open_ || (voices_[voice].clip && voices_[voice].clip->pending); }
  void PlayOnDevice(int voice);
  void StopOnDevice(int voice);
  // makes the mix's copy of a clip
  void Build(AudioClip& clip);
  void HaltVoicesOf(const AudioClip& clip);

  struct Voice {
    const AudioClip* clip = nullptr;
    bool loop = false;
    float volume = 1, pan = 0;
    std::unique_ptr<ClipStream> stream;  // what the audio thread renders for a streamed clip
  };
  Request request_;
  Log* log_;
  NullAudio silent_;  // plays while there is no device
  bool subsystem_ = false;  // SDL's audio started by us
  bool open_ = false;
  std::uint32_t device_ = 0;  // SDL's id of the open device
  int rate_ = 48000, channels_ = 2;
  std::vector<Voice> voices_;
  // What the audio thread plays on each voice, under lock_.
  struct Track {
    const std::int16_t* pcm = nullptr;  // a kept clip's take
    ClipStream* stream = nullptr;       // or a streamed clip
    std::size_t frames = 0;
    std::uint64_t at = 0, step = 0;  // position and step in the clip's frames, 32.32 fixed point
    float left = 0, right = 0;       // volume times the pan's gain, in 16-bit units
    bool loop = false, playing = false, paused = false;
  };
  mutable std::mutex lock_;
  std::vector<Track> tracks_;
  // the audio thread's own: the sum of a piece of a buffer, a stream's samples, the limiter's gain
  std::vector<float> sum_, streamed_;
  float limit_ = 1, release_ = 0;
  std::vector<AudioClip*> clips_;  // every prepared clip, to build for a device that comes later
};

}  // namespace platform
