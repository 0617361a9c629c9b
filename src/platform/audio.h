#pragma once
// Audio clips and sources. A source holds one clip, a volume (held to 0..1), a
// loop flag, and play / stop / pause; paused, stopped and finished all count as
// not playing. A backend does the mixing: sdl/ on an SDL device, null/ keeps the
// same state on the clock without a device (headless runs and tests).
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/object.h"

namespace platform {

// What a backend keeps of a clip in its own format (for the SDL backend: mono 16-bit
// samples at the clip's own rate, converted to the device's as they play).
struct ClipSound {
  virtual ~ClipSound() = default;
};

// A sound made as it is heard, for one too long to keep (a music loop, the ambience):
// each call writes its next out.size() mono samples in [-1, 1] over what `out` held, at
// the rate it was made for, going round for ever. It runs on the device's own thread:
// it never allocates, locks or waits.
struct ClipStream {
  virtual ~ClipStream() = default;
  virtual void Render(std::span<float> out) = 0;
};

// Turns a clip's mono float samples (all its takes, end to end) into a backend's own
// copy. It may run on any thread: the sounds are made on workers, and each goes into
// the backend's format as soon as it is made, so no float copy of the whole bank is
// ever held at once.
// `music` is the clip's own flag (see AudioClip::music).
using ClipConverter = std::function<std::unique_ptr<ClipSound>(std::span<const float> mono, int takes, bool music)>;

struct AudioClip {
  AudioClip() = default;
  AudioClip(std::string clipName, std::vector<float> mono, int rate = 48000)
      : name(std::move(clipName)), samples(std::move(mono)), sampleRate(rate) {}
  std::string name;
  // mono, in [-1, 1]; a backend that has made its own copy lets these go when the clip can be remade
  std::vector<float> samples;
  int sampleRate = 48000;
  // the same clip made afresh at another rate (a device that opens at a rate of its own); with it, no float
  // copy needs to stay in memory once the backend holds the clip in its own format
  std::function<std::vector<float>(int sampleRate)> remake;
  // With it the clip is never kept: a backend that plays it makes a fresh stream of it at its own rate each time it
  // starts. Its samples stay empty and `frames` is the length of one round.
  std::function<std::unique_ptr<ClipStream>(int sampleRate)> stream;
  // repeats until stopped, whoever plays it: a hum that lasts as long as its UFO is on screen
  bool loops = false;
  // a long piece the same in every speaker: a backend may keep it once, not once per speaker
  bool music = false;
  // its sound is still being made: it plays silently on the clock (its length is known) until the engine is given
  // the sound (Engine::CompleteClip), and is heard from then on
  bool pending = false;
  // the most voices that may play it at once (0: no limit); a play beyond that is dropped, so a quick run of the
  // same sound never piles up into noise
  int maxOverlap = 0;
  // the samples hold this many takes of equal length, end to end; each play uses the next one, so a sound that
  // comes again and again never sounds quite the same twice
  int takes = 1;
  // frames of one take; set when a backend prepares the clip (or by whoever converted it), kept when the samples go
  std::size_t frames = 0;
  std::size_t takeFrames() const { return frames ? frames : samples.size() / static_cast<std::size_t>(takes > 0 ? takes : 1); }
  double length() const { return sampleRate > 0 ? static_cast<double>(takeFrames()) / sampleRate : 0; }
  // Notes the length, then lets the float samples go if the clip can be remade (a backend calls it once it holds
  // what it needs).
  void ForgetSamples() {
    frames = takeFrames();
    if (remake) std::vector<float>().swap(samples);
  }
  // the backend's own copy: made by its converter, taken over (or made again) when it prepares the clip
  std::unique_ptr<ClipSound> sound;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Prepare(AudioClip& clip) = 0;
  virtual void Release(AudioClip& clip) = 0;
  virtual int NewVoice() = 0;
  virtual void Play(int voice, const AudioClip& clip, bool loop, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual void Pause(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  // where the voice sits between the speakers, -1 (left) to 1 (right); a backend without two keeps it in the middle
  virtual void SetPan(int /*voice*/, float /*pan*/) {}
  virtual bool IsPlaying(int voice) const = 0;
  // how many voices are playing this clip now
  virtual int PlayingCount(const AudioClip& clip) const = 0;
  virtual int sampleRate() const = 0;
  virtual double latencySeconds() const = 0;
  // false for a backend that only keeps time: it needs each clip's length, not its samples
  virtual bool needsSamples() const { return true; }
  // How to make this backend's copy of a clip for the device it has now, ahead of Prepare (which makes it again if
  // the device has changed meanwhile). Empty: Prepare works from the float samples.
  virtual ClipConverter Converter() const { return {}; }
  // The host reports changes of the system's audio output devices here. The device in use went away: play goes
  // on silently. A device appeared: a backend without one tries to open it. Backends without a device ignore both.
  virtual void OutputDeviceRemoved() {}
  virtual void OutputDeviceAdded() {}
};

class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;
  bool loop = false;
  std::string category = "se";  // only names the kind in the trace
  float volume() const { return volume_; }
  void setVolume(float v);
  // -1 (left) to 1 (right), held to that; taken by the next Play and by what plays now
  float pan() const { return pan_; }
  void setPan(float p);
  void Play();
  void Stop();
  void Pause();
  bool isPlaying() const;

 protected:
  void OnAttach() override;

 private:
  int voice_ = -1;
  float volume_ = 1;
  float pan_ = 0;
};

}  // namespace platform
