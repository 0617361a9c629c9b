#pragma once
// Audio clips and sources. A source holds one clip, a volume (held to 0..1), a
// loop flag, and play / stop / pause; paused, stopped and finished all count as
// not playing. A backend does the mixing: sdl/ through SDL_mixer, null/ keeps the
// same state on the clock without a device (headless runs and tests).
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"

namespace platform {

struct AudioClip {
  std::string name;
  std::vector<float> samples;  // mono
  int sampleRate = 48000;
  double length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
  void* backendData = nullptr;  // the backend's own copy (a mixer chunk)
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
  virtual bool IsPlaying(int voice) const = 0;
  virtual int sampleRate() const = 0;
  virtual double latencySeconds() const = 0;
};

class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;
  bool loop = false;
  std::string category = "se";  // only names the kind in the trace
  float volume() const { return volume_; }
  void setVolume(float v);
  void Play();
  void Stop();
  void Pause();
  bool isPlaying() const;

 protected:
  void OnAttach() override;

 private:
  int voice_ = -1;
  float volume_ = 1;
};

}  // namespace platform
