#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

#include "platform/sdl/audio_drivers.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

constexpr int kMinChannels = 1, kMaxChannels = 8;  // mono up to 7.1
constexpr int kMinRate = 8000;

// The mix's copy of one clip: all takes, mono 16-bit, end to end, at the clip's own rate.
struct Pcm : ClipSound {
  std::size_t takeFrames = 0;
  int takes = 1;
  std::vector<Sint16> samples;
  int nextTake = 0;
};

std::unique_ptr<Pcm> MakePcm(std::span<const float> mono, int takes) {
  auto d = std::make_unique<Pcm>();
  d->takes = std::max(1, takes);
  d->takeFrames = mono.size() / static_cast<std::size_t>(d->takes);
  d->samples.resize(d->takeFrames * static_cast<std::size_t>(d->takes));
  SdlAudio::ToPcm(mono.first(d->samples.size()), d->samples);
  return d;
}

#if defined(__linux__) && !defined(__ANDROID__)
extern "C" void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card ALSA prints every failed probe of its card list to
// stderr before SDL gives up on it; the game says it once itself ("no audio device").
// SDL loads the same library, so its handler is the one set here. It stays loaded: the
// handler must outlive every call SDL makes into it.
void QuietAlsa() {
  static std::once_flag once;
  std::call_once(once, [] {
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(SilentAlsaError);
  });
}
#else
void QuietAlsa() {}
#endif

// Starts SDL's audio, passing over a sound server that is not there (see
// audio_drivers.h); the list is set for that start only, so it never reads as the
// player's own choice afterwards.
bool StartSdlAudio(Log* log) {
#if defined(__linux__) && !defined(__ANDROID__)
  AudioEnvironment e;
  e.asked = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  e.variable = [](const char* name) { return static_cast<const char*>(SDL_getenv(name)); };
  e.exists = [](const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
  };
  e.uid = static_cast<unsigned>(::getuid());
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) e.drivers.emplace_back(SDL_GetAudioDriver(i));
  const std::string list = AudioDriversToTry(e);
  if (!list.empty()) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, list.c_str());
    if (log) log->Info("no PulseAudio server to reach; audio drivers tried: " + list);
  }
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!list.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return started;
#else
  (void)log;
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
#endif
}

}  // namespace

void SdlAudio::PanGains(float pan, float& left, float& right) {
  const float p = std::clamp(pan, -1.0f, 1.0f);
  left = std::min(1.0f, 1.0f - p);
  right = std::min(1.0f, 1.0f + p);
}

void SdlAudio::ToPcm(std::span<const float> mono, std::span<std::int16_t> out) {
  const std::size_t n = std::min(mono.size(), out.size());
  for (std::size_t i = 0; i < n; ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32767.0f));
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), std::int16_t{0});
}

namespace {
void SDLCALL DeviceCallback(void* self, Uint8* stream, int len) {
  static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<std::int16_t*>(stream),
                                    static_cast<std::size_t>(len) / sizeof(std::int16_t));
}

constexpr std::uint64_t kOne = std::uint64_t{1} << 32;  // one frame, in a track's fixed point
constexpr std::size_t kPieceFrames = 1024;               // the sum is made this many frames at a time
constexpr float kReleaseSeconds = 0.08f;                 // how fast the limiter lets go once the peak has passed
}  // namespace

void SdlAudio::Mix(std::int16_t* out, std::size_t samples) {
  const std::size_t ch = static_cast<std::size_t>(channels_);
  const std::size_t frames = samples / ch;
  std::fill(out, out + samples, std::int16_t{0});
  std::lock_guard<std::mutex> lock(lock_);
  for (std::size_t piece = 0; piece < frames; piece += kPieceFrames) {
    const std::size_t n = std::min(kPieceFrames, frames - piece);
    float* sum = sum_.data();
    std::fill(sum, sum + 2 * n, 0.0f);
    for (Track& t : tracks_) {
      if (!t.playing || t.paused) continue;
      if (t.stream) {
        // made at the device's rate: one sample a frame
        const std::span<float> made(streamed_.data(), n);
        t.stream->Render(made);
        for (std::size_t f = 0; f < n; ++f) {
          sum[2 * f] += made[f] * t.left;
          sum[2 * f + 1] += made[f] * t.right;
        }
        continue;
      }
      const float left = t.left / 32767.0f, right = t.right / 32767.0f;
      std::size_t f = 0;
      while (f < n && t.playing) {
        const std::size_t i = static_cast<std::size_t>(t.at >> 32);
        if (i >= t.frames) {
          if (!t.loop) {
            t.playing = false;
            break;
          }
          t.at -= static_cast<std::uint64_t>(t.frames) << 32;
          continue;
        }
        float x = t.pcm[i];
        if (t.step != kOne) {
          // between two samples of a clip made at another rate: the straight line between them
          const std::size_t j = i + 1 < t.frames ? i + 1 : (t.loop ? 0 : i);
          const float u = static_cast<float>(t.at & (kOne - 1)) / static_cast<float>(kOne);
          x += (static_cast<float>(t.pcm[j]) - x) * u;
        }
        sum[2 * f] += x * left;
        sum[2 * f + 1] += x * right;
        t.at += t.step;
        ++f;
      }
    }
    // The limiter: the gain drops at once to what keeps a frame under the ceiling, and comes back up smoothly.
    std::int16_t* o = out + piece * ch;
    for (std::size_t f = 0; f < n; ++f, o += ch) {
      const float l = sum[2 * f], r = sum[2 * f + 1];  // in 16-bit units
      const float peak = std::max(std::fabs(l), std::fabs(r));
      limit_ = std::min(1.0f, limit_ + (1.0f - limit_) * release_ + 1e-6f);
      if (peak * limit_ > kCeiling) limit_ = kCeiling / peak;
      if (ch == 1) {
        o[0] = static_cast<std::int16_t>(std::lround(0.5f * (l + r) * limit_));
      } else {
        o[0] = static_cast<std::int16_t>(std::lround(l * limit_));
        o[1] = static_cast<std::int16_t>(std::lround(r * limit_));
      }
    }
  }
}

std::unique_ptr<SdlAudio> SdlAudio::Open(const FrameClock* clock, Log* log, Request request) {
  std::unique_ptr<SdlAudio> a(new SdlAudio(clock, log, request));
  a->rate_ = request.rate;
  a->channels_ = request.channels;
  a->sum_.resize(2 * kPieceFrames);
  a->streamed_.resize(kPieceFrames);
  QuietAlsa();
  if (!request.openLater) a->OpenDevice();
  return a;
}

bool SdlAudio::OpenDevice() {
  if (!subsystem_) {
    if (!StartSdlAudio(log_)) return false;
    subsystem_ = true;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = request_.rate;
  want.format = AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(request_.channels);
  want.samples = static_cast<Uint16>(request_.bufferFrames);
  want.callback = DeviceCallback;
  want.userdata = this;
  // the device keeps its own rate and speaker count rather than have SDL convert on
  // every buffer: the mix is made for what it has
  const SDL_AudioDeviceID id =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (id == 0) return false;
  if (have.format != AUDIO_S16SYS || have.channels < kMinChannels || have.channels > kMaxChannels ||
      have.freq < kMinRate) {
    // a format the mix cannot be made for: refused, and played silently instead
    if (log_)
      log_->Info("audio device refused (" + std::to_string(have.freq) + " Hz, " + std::to_string(have.channels) +
                 " channels)");
    SDL_CloseAudioDevice(id);
    return false;
  }
  rate_ = have.freq;
  channels_ = have.channels;
  {
    std::lock_guard<std::mutex> lock(lock_);
    limit_ = 1;
    release_ = 1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(rate_)));
    open_ = true;
  }
  device_ = id;
  // what was prepared while there was no device, and is not still being made, is made now
  for (AudioClip* c : clips_)
    if (!c->pending && !c->stream && !c->sound) Build(*c);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::CloseDevice() {
  if (!open_) return;
  SDL_CloseAudioDevice(device_);  // once it returns, the device's thread has stopped
  device_ = 0;
  std::lock_guard<std::mutex> lock(lock_);
  for (Track& t : tracks_) t.playing = false;
  open_ = false;
}

void SdlAudio::HoldDevice() {
  if (open_) SDL_PauseAudioDevice(device_, 1);
}

SdlAudio::~SdlAudio() {
  CloseDevice();
  for (AudioClip* c : clips_) c->sound.reset();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::HaltVoicesOf(const AudioClip& clip) {
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v)
    if (voices_[v].clip == &clip) StopOnDevice(v);
}

void SdlAudio::StopOnDevice(int v) {
  std::lock_guard<std::mutex> lock(lock_);
  tracks_[static_cast<std::size_t>(v)].playing = false;
}

void SdlAudio::Build(AudioClip& clip) {
  HaltVoicesOf(clip);
  clip.sound.reset();
  if (clip.stream) return;  // made as it plays
  // a clip whose floats were let go is made again, at its own rate
  if (clip.samples.empty() && clip.remake) {
    clip.samples = clip.remake(clip.sampleRate);
    clip.frames = 0;
  }
  auto d = MakePcm(clip.samples, clip.takes);
  if (d->takeFrames > 0) clip.sound = std::move(d);
  clip.ForgetSamples();
}

ClipConverter SdlAudio::Converter() const {
  if (!open_) return {};
  return [](std::span<const float> mono, int takes, bool) -> std::unique_ptr<ClipSound> { return MakePcm(mono, takes); };
}

void SdlAudio::Prepare(AudioClip& clip) {
  if (std::find(clips_.begin(), clips_.end(), &clip) == clips_.end()) clips_.push_back(&clip);
  // a streamed clip keeps nothing; without a device nothing is kept yet (the clip is built when one opens); one
  // still being made plays silently
  if (clip.stream || !open_ || clip.pending) {
    clip.sound.reset();
    clip.ForgetSamples();
    if (!open_ || clip.pending) return;
  } else if (auto* d = dynamic_cast<Pcm*>(clip.sound.get()); d && d->takeFrames > 0) {
    clip.ForgetSamples();  // converted ahead: taken as it is
  } else {
    Build(clip);
  }
  // what played it while it was being made is heard from now (from its start: a few buffers late at most)
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v) {
    if (voices_[v].clip != &clip || !silent_.IsPlaying(v)) continue;
    PlayOnDevice(v);
    silent_.Stop(v);
  }
}

void SdlAudio::Release(AudioClip& clip) {
  HaltVoicesOf(clip);
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v) {
    if (voices_[v].clip != &clip) continue;
    std::unique_ptr<ClipStream> gone;
    {
      std::lock_guard<std::mutex> lock(lock_);
      tracks_[static_cast<std::size_t>(v)] = {};
      gone = std::move(voices_[v].stream);
    }
    voices_[v].clip = nullptr;
  }
  clip.sound.reset();
  clips_.erase(std::remove(clips_.begin(), clips_.end(), &clip), clips_.end());
}

int SdlAudio::NewVoice() {
  const int v = static_cast<int>(voices_.size());
  voices_.emplace_back();
  {
    std::lock_guard<std::mutex> lock(lock_);
    tracks_.emplace_back();
  }
  silent_.NewVoice();
  return v;
}

void SdlAudio::Play(int v, const AudioClip& clip, bool loop, float volume) {
  Voice& voice = voices_[v];
  voice.clip = &clip;
  voice.loop = loop;
  voice.volume = volume;
  if (!open_ || clip.pending) {
    if (open_) StopOnDevice(v);
    silent_.Play(v, clip, loop, volume);
    return;
  }
  PlayOnDevice(v);
}

void SdlAudio::PlayOnDevice(int v) {
  Voice& voice = voices_[v];
  Track t;
  PanGains(voice.pan, t.left, t.right);
  t.left *= voice.volume * 32767.0f;
  t.right *= voice.volume * 32767.0f;
  t.loop = voice.loop;
  t.playing = true;
  std::unique_ptr<ClipStream> fresh;
  if (voice.clip && voice.clip->stream) {
    // made afresh from its start, at the device's rate (allocated here, not on the audio thread)
    fresh = voice.clip->stream(rate_);
    if (!fresh) return;
    t.stream = fresh.get();
    t.loop = true;
  } else {
    auto* d = voice.clip ? static_cast<Pcm*>(voice.clip->sound.get()) : nullptr;
    if (!d || d->takeFrames == 0) return;
    const auto take = static_cast<std::size_t>(d->nextTake);
    d->nextTake = (d->nextTake + 1) % d->takes;
    t.pcm = d->samples.data() + take * d->takeFrames;
    t.frames = d->takeFrames;
    // the clip's rate over the device's: the step through its samples for each frame heard
    t.step = static_cast<std::uint64_t>(std::llround(static_cast<double>(voice.clip->sampleRate) / rate_ *
                                                     static_cast<double>(kOne)));
  }
  {
    std::lock_guard<std::mutex> lock(lock_);
    tracks_[static_cast<std::size_t>(v)] = t;
    std::swap(voice.stream, fresh);
  }
  // the stream that played before (if any) goes here, off the audio thread
}

void SdlAudio::Stop(int v) {
  if (open_) StopOnDevice(v);
  silent_.Stop(v);
}

void SdlAudio::Pause(int v) {
  if (Silent(v)) {
    silent_.Pause(v);
    return;
  }
  std::lock_guard<std::mutex> lock(lock_);
  Track& t = tracks_[static_cast<std::size_t>(v)];
  if (t.playing) t.paused = true;
}

void SdlAudio::SetVolume(int v, float volume) {
  voices_[v].volume = volume;
  silent_.SetVolume(v, volume);
  SetPan(v, voices_[v].pan);
}

void SdlAudio::SetPan(int v, float pan) {
  Voice& voice = voices_[v];
  voice.pan = std::clamp(pan, -1.0f, 1.0f);
  float left = 0, right = 0;
  PanGains(voice.pan, left, right);
  std::lock_guard<std::mutex> lock(lock_);
  Track& t = tracks_[static_cast<std::size_t>(v)];
  t.left = left * voice.volume * 32767.0f;
  t.right = right * voice.volume * 32767.0f;
}

bool SdlAudio::IsPlaying(int v) const {
  if (Silent(v)) return silent_.IsPlaying(v);
  std::lock_guard<std::mutex> lock(lock_);
  const Track& t = tracks_[static_cast<std::size_t>(v)];
  return t.playing && !t.paused;
}

int SdlAudio::PlayingCount(const AudioClip& clip) const {
  if (!open_) return silent_.PlayingCount(clip);
  int n = 0;
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v)
    if (voices_[v].clip == &clip && IsPlaying(v)) ++n;
  return n;
}

void SdlAudio::OutputDeviceRemoved() {
  if (!open_) return;
  // What loops (the music, a hum) goes on silently and is heard again on the next
  // device; a short effect simply counts as finished.
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v) {
    if (voices_[v].clip && voices_[v].loop && IsPlaying(v)) silent_.Play(v, *voices_[v].clip, true, voices_[v].volume);
    else silent_.Stop(v);
  }
  CloseDevice();
  if (log_) log_->Info("audio device gone; playing silently");
}

void SdlAudio::OutputDeviceAdded() {
  if (open_ || !OpenDevice()) return;
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v) {
    if (voices_[v].clip && voices_[v].clip->pending) continue;  // heard once it is made
    if (voices_[v].clip && silent_.IsPlaying(v) && voices_[v].loop) PlayOnDevice(v);
    silent_.Stop(v);
  }
  if (log_)
    log_->Info("audio device opened at " + std::to_string(rate_) + " Hz, " + std::to_string(channels_) + " channels");
}

std::size_t SdlAudio::bankBytes() const {
  std::size_t n = 0;
  for (const AudioClip* c : clips_)
    if (auto* d = static_cast<const Pcm*>(c->sound.get())) n += d->samples.size() * sizeof(Sint16);
  return n;
}

}  // namespace platform
