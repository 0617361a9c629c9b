#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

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
constexpr int kSpareChannels = 8;  // mixer channels allocated ahead of new voices

// The mixer's few functions the backend uses. Where it can, the backend loads the
// library only when SDL's audio has started: a run without sound then never maps it,
// nor the dozen libraries it brings for formats the game never plays (MIDI, trackers,
// Opus, JACK...), about 2 MB of a run's size.
struct Mixer {
  decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_HookMusic) HookMusic = nullptr;
  decltype(&Mix_QuickLoad_RAW) QuickLoadRaw = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_Paused) Paused = nullptr;
};

Mixer g_mixer;  // filled once, by LoadMixer; nothing calls it before a device has opened

#if defined(QUILBERY_MIXER_AT_RUN_TIME)
template <class F>
bool Bind(void* lib, const char* name, F& f) {
  f = reinterpret_cast<F>(dlsym(lib, name));
  return f != nullptr;
}
#endif

// Binds the mixer's functions into g_mixer; false when it cannot be used.
bool BindMixer(Log* log) {
#if defined(QUILBERY_MIXER_AT_RUN_TIME)
  // stays loaded: chunks and the music hook live as long as the process may play
  void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  Mixer m;
  if (!lib || !Bind(lib, "Mix_OpenAudioDevice", m.OpenAudioDevice) || !Bind(lib, "Mix_QuerySpec", m.QuerySpec) ||
      !Bind(lib, "Mix_CloseAudio", m.CloseAudio) || !Bind(lib, "Mix_AllocateChannels", m.AllocateChannels) ||
      !Bind(lib, "Mix_HookMusic", m.HookMusic) || !Bind(lib, "Mix_QuickLoad_RAW", m.QuickLoadRaw) ||
      !Bind(lib, "Mix_FreeChunk", m.FreeChunk) || !Bind(lib, "Mix_PlayChannelTimed", m.PlayChannelTimed) ||
      !Bind(lib, "Mix_HaltChannel", m.HaltChannel) || !Bind(lib, "Mix_Pause", m.Pause) ||
      !Bind(lib, "Mix_Volume", m.Volume) || !Bind(lib, "Mix_Playing", m.Playing) || !Bind(lib, "Mix_Paused", m.Paused)) {
    if (log) log->Info(std::string("no sound mixer: ") + (lib ? "libSDL2_mixer lacks a function" : dlerror()));
    return false;
  }
  g_mixer = m;
#else
  (void)log;
  g_mixer = {&Mix_OpenAudioDevice, &Mix_QuerySpec, &Mix_CloseAudio, &Mix_AllocateChannels, &Mix_HookMusic,
             &Mix_QuickLoad_RAW, &Mix_FreeChunk, &Mix_PlayChannelTimed, &Mix_HaltChannel, &Mix_Pause, &Mix_Volume,
             &Mix_Playing, &Mix_Paused};
#endif
  return true;
}

// true once the mixer can be called; a library that is missing or lacks a function is
// tried once, by whichever thread asks first, and then played without (silently)
bool LoadMixer(Log* log) {
  static std::once_flag once;
  static bool loaded = false;
  std::call_once(once, [log] { loaded = BindMixer(log); });
  return loaded;
}

// The mixer's copy of one clip: all takes in one buffer, one chunk per take (music:
// mono, no chunks, played through the hook). The buffer may be made on any thread; the
// chunks are made once the backend takes it.
struct ChunkData : ClipSound {
  ChunkData(int atRate, int speakers, bool isMusic) : rate(atRate), channels(speakers), music(isMusic) {}
  ~ChunkData() override {
    for (Mix_Chunk* c : chunks) g_mixer.FreeChunk(c);
  }
  ChunkData(const ChunkData&) = delete;
  ChunkData& operator=(const ChunkData&) = delete;
  int rate, channels;  // the format it was made for
  bool music;
  std::size_t takeFrames = 0;
  int takes = 1;
  std::vector<Sint16> pcm;
  std::vector<Mix_Chunk*> chunks;
  int nextTake = 0;
};

// `channels` of the device; music is made mono whatever the device has
std::unique_ptr<ChunkData> MakePcm(std::span<const float> mono, int takes, bool music, int rate, int deviceChannels) {
  const int channels = music ? 1 : deviceChannels;
  auto d = std::make_unique<ChunkData>(rate, channels, music);
  d->takes = std::max(1, takes);
  d->takeFrames = mono.size() / static_cast<std::size_t>(d->takes);
  const std::size_t frames = d->takeFrames * static_cast<std::size_t>(d->takes);
  d->pcm.resize(frames * static_cast<std::size_t>(channels));
  SdlAudio::ToMixerPcm(mono.first(frames), channels, d->pcm);
  return d;
}

void MakeChunks(ChunkData& d) {
  if (d.music) return;
  const std::size_t ch = static_cast<std::size_t>(d.channels);
  for (std::size_t t = 0; t < static_cast<std::size_t>(d.takes); ++t) {
    auto* at = reinterpret_cast<Uint8*>(d.pcm.data() + t * d.takeFrames * ch);
    d.chunks.push_back(g_mixer.QuickLoadRaw(at, static_cast<Uint32>(d.takeFrames * ch * sizeof(Sint16))));
  }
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

// For clips that cannot be made afresh: linear interpolation between neighbours.
std::vector<float> Resample(const std::vector<float>& in, int from, int to) {
  if (from == to || in.empty()) return in;
  const double step = static_cast<double>(from) / to;
  std::vector<float> out(static_cast<std::size_t>(static_cast<double>(in.size()) / step));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double at = static_cast<double>(i) * step;
    const std::size_t a = std::min(in.size() - 1, static_cast<std::size_t>(at));
    const std::size_t b = std::min(in.size() - 1, a + 1);
    const float t = static_cast<float>(at - static_cast<double>(a));
    out[i] = in[a] + (in[b] - in[a]) * t;
  }
  return out;
}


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

// whether SDL opens an output device at all, tried and closed at once: for drivers
// that cannot list their devices, or list none, yet may have a default one
bool DeviceOpens(const SdlAudio::Request& r) {
  SDL_AudioSpec want{}, have{};
  want.freq = r.rate;
  want.format = AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(r.channels);
  want.samples = static_cast<Uint16>(r.bufferFrames);
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_ANY_CHANGE);
  if (id == 0) return false;
  SDL_CloseAudioDevice(id);
  return true;
}

}  // namespace

int SdlAudio::MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlAudio::ToMixerPcm(std::span<const float> mono, int channels, std::span<std::int16_t> out) {
  const std::size_t ch = static_cast<std::size_t>(std::max(1, channels));
  std::fill(out.begin(), out.end(), std::int16_t{0});
  for (std::size_t i = 0; i < mono.size() && (i + 1) * ch <= out.size(); ++i) {
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32767.0f));
    out[i * ch] = v;
    if (ch >= 2) out[i * ch + 1] = v;
  }
}

void SdlAudio::AddMusic(std::span<const std::int16_t> mono, int volume, int channels, std::span<std::int16_t> out) {
  const std::size_t ch = static_cast<std::size_t>(std::max(1, channels));
  const std::size_t speakers = std::min<std::size_t>(ch, 2);
  for (std::size_t i = 0; i < mono.size() && (i + 1) * ch <= out.size(); ++i) {
    // the mixer scales a channel's sample by its volume (rounding toward zero), then adds with saturation
    const int v = mono[i] * volume / MIX_MAX_VOLUME;
    for (std::size_t c = 0; c < speakers; ++c) {
      std::int16_t& o = out[i * ch + c];
      o = static_cast<std::int16_t>(std::clamp(o + v, -32768, 32767));
    }
  }
}

namespace {
void SDLCALL MusicHook(void* self, Uint8* stream, int len) {
  static_cast<SdlAudio*>(self)->MixMusic(reinterpret_cast<std::int16_t*>(stream),
                                         static_cast<std::size_t>(len) / sizeof(std::int16_t));
}
}  // namespace

void SdlAudio::MixMusic(std::int16_t* out, std::size_t samples) {
  // the hook writes the whole buffer: the channels are added on top of it
  std::fill(out, out + samples, std::int16_t{0});
  const std::size_t ch = static_cast<std::size_t>(channels_);
  const std::size_t frames = samples / ch;
  std::lock_guard<std::mutex> lock(musicLock_);
  for (Stream& s : streams_) {
    std::size_t done = 0;
    while (s.playing && !s.paused && done < frames) {
      // up to the end of the buffer or of the piece, whichever comes first; a loop goes on from its start
      const std::size_t n = std::min(frames - done, s.frames - s.at);
      AddMusic({s.pcm + s.at, n}, s.volume, channels_, {out + done * ch, n * ch});
      done += n;
      s.at += n;
      if (s.at == s.frames) {
        s.at = 0;
        s.playing = s.loop;
      }
    }
  }
}

std::unique_ptr<SdlAudio> SdlAudio::Open(const FrameClock* clock, Log* log, Request request) {
  std::unique_ptr<SdlAudio> a(new SdlAudio(clock, log, request));
  a->rate_ = request.rate;
  a->channels_ = request.channels;
  QuietAlsa();
  a->OpenDevice();
  return a;
}

bool SdlAudio::OpenDevice() {
  if (!subsystem_) {
    if (!StartSdlAudio(log_)) return false;
    subsystem_ = true;
  }
  // SDL's audio may start with no device to open (a sound server's driver on a machine
  // without a sound card): that is asked of SDL itself before the mixer is loaded.
  if (SDL_GetNumAudioDevices(0) <= 0 && !DeviceOpens(request_)) return false;
  if (!LoadMixer(log_)) return false;
  // the device keeps its own rate and speaker count rather than have SDL convert on
  // every buffer: the clips are made for what it has
  if (g_mixer.OpenAudioDevice(request_.rate, AUDIO_S16SYS, request_.channels, request_.bufferFrames, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0)
    return false;
  int freq = 0, ch = 0;
  Uint16 format = 0;
  if (g_mixer.QuerySpec(&freq, &format, &ch) == 0 || format != AUDIO_S16SYS || ch < kMinChannels || ch > kMaxChannels ||
      freq < kMinRate) {
    // a format the clips cannot be made for: refused, and played silently instead
    if (log_) log_->Info("audio device refused (" + std::to_string(freq) + " Hz, " + std::to_string(ch) + " channels)");
    g_mixer.CloseAudio();
    return false;
  }
  const bool changed = freq != rate_ || ch != channels_ || !built_;
  rate_ = freq;
  channels_ = ch;
  open_ = true;
  built_ = true;
  g_mixer.AllocateChannels(static_cast<int>(voices_.size()) + kSpareChannels);
  g_mixer.HookMusic(MusicHook, this);
  if (changed) {
    // what is still being made is made for this device when it comes (or again, if it was made for another)
    for (AudioClip* c : clips_)
      if (!c->pending) Build(*c);
  }
  return true;
}

void SdlAudio::CloseDevice() {
  if (!open_) return;
  g_mixer.HookMusic(nullptr, nullptr);
  g_mixer.HaltChannel(-1);
  g_mixer.CloseAudio();
  for (Stream& s : streams_) s.playing = false;
  open_ = false;
}

SdlAudio::~SdlAudio() {
  CloseDevice();
  for (AudioClip* c : clips_) c->sound.reset();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::HaltVoicesOf(const AudioClip& clip) {
  if (!open_) return;
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v)
    if (voices_[v].clip == &clip) StopOnDevice(v);
}

void SdlAudio::StopOnDevice(int v) {
  g_mixer.HaltChannel(v);
  std::lock_guard<std::mutex> lock(musicLock_);
  streams_[static_cast<std::size_t>(v)].playing = false;
}

void SdlAudio::Build(AudioClip& clip) {
  HaltVoicesOf(clip);
  clip.sound.reset();
  // made afresh at the device rate where the recipe allows; otherwise interpolated
  std::vector<float> remade;
  const std::vector<float>* source = &clip.samples;
  if (clip.sampleRate != rate_ || clip.samples.empty()) {
    if (clip.remake) {
      clip.samples = clip.remake(rate_);
      clip.sampleRate = rate_;
      clip.frames = 0;
    } else {
      remade = Resample(clip.samples, clip.sampleRate, rate_);
      source = &remade;
    }
  }
  auto d = MakePcm(*source, clip.takes, clip.music, rate_, channels_);
  if (d->takeFrames > 0) {
    MakeChunks(*d);
    clip.sound = std::move(d);
  }
  clip.ForgetSamples();
}

ClipConverter SdlAudio::Converter() const {
  if (!open_) return {};
  return [rate = rate_, channels = channels_](std::span<const float> mono, int takes,
                                               bool music) -> std::unique_ptr<ClipSound> {
    return MakePcm(mono, takes, music, rate, channels);
  };
}

void SdlAudio::Prepare(AudioClip& clip) {
  if (std::find(clips_.begin(), clips_.end(), &clip) == clips_.end()) clips_.push_back(&clip);
  // without a device nothing is kept yet: the clip is built when one opens; one still being made plays silently
  if (!open_ || clip.pending) {
    clip.sound.reset();
    clip.ForgetSamples();
    return;
  }
  // converted ahead for this very format: only the chunks are left to make
  auto* d = dynamic_cast<ChunkData*>(clip.sound.get());
  if (d && d->chunks.empty() && d->music == clip.music && d->rate == rate_ &&
      d->channels == (clip.music ? 1 : channels_) && d->takeFrames > 0 && clip.sampleRate == rate_) {
    MakeChunks(*d);
    clip.ForgetSamples();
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
  clip.sound.reset();
  for (auto& v : voices_)
    if (v.clip == &clip) v.clip = nullptr;
  clips_.erase(std::remove(clips_.begin(), clips_.end(), &clip), clips_.end());
}

int SdlAudio::NewVoice() {
  const int v = static_cast<int>(voices_.size());
  voices_.push_back({});
  {
    std::lock_guard<std::mutex> lock(musicLock_);
    streams_.push_back({});
  }
  silent_.NewVoice();
  if (open_ && static_cast<int>(voices_.size()) > g_mixer.AllocateChannels(-1))
    g_mixer.AllocateChannels(static_cast<int>(voices_.size()) + kSpareChannels);
  return v;
}

void SdlAudio::Play(int v, const AudioClip& clip, bool loop, float volume) {
  voices_[v] = {&clip, loop, volume};
  if (!open_ || clip.pending) {
    if (open_) StopOnDevice(v);
    silent_.Play(v, clip, loop, volume);
    return;
  }
  PlayOnDevice(v);
}

void SdlAudio::PlayOnDevice(int v) {
  const Voice& voice = voices_[v];
  auto* d = voice.clip ? static_cast<ChunkData*>(voice.clip->sound.get()) : nullptr;
  if (!d || d->takeFrames == 0) return;
  const auto take = static_cast<std::size_t>(d->nextTake);
  d->nextTake = (d->nextTake + 1) % d->takes;
  if (d->music) {
    g_mixer.HaltChannel(v);
    std::lock_guard<std::mutex> lock(musicLock_);
    streams_[static_cast<std::size_t>(v)] = {d->pcm.data() + take * d->takeFrames, d->takeFrames, 0,
                                             MixerVolume(voice.volume), voice.loop, true, false};
    return;
  }
  {
    std::lock_guard<std::mutex> lock(musicLock_);
    streams_[static_cast<std::size_t>(v)].playing = false;
  }
  g_mixer.Volume(v, MixerVolume(voice.volume));
  g_mixer.PlayChannelTimed(v, d->chunks[take], voice.loop ? -1 : 0, -1);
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
  {
    std::lock_guard<std::mutex> lock(musicLock_);
    Stream& s = streams_[static_cast<std::size_t>(v)];
    if (s.playing) s.paused = true;
  }
  if (g_mixer.Playing(v)) g_mixer.Pause(v);
}

void SdlAudio::SetVolume(int v, float volume) {
  voices_[v].volume = volume;
  silent_.SetVolume(v, volume);
  if (!open_) return;
  g_mixer.Volume(v, MixerVolume(volume));
  std::lock_guard<std::mutex> lock(musicLock_);
  streams_[static_cast<std::size_t>(v)].volume = MixerVolume(volume);
}

bool SdlAudio::IsPlaying(int v) const {
  if (Silent(v)) return silent_.IsPlaying(v);
  {
    std::lock_guard<std::mutex> lock(musicLock_);
    const Stream& s = streams_[static_cast<std::size_t>(v)];
    if (s.playing) return !s.paused;
  }
  return g_mixer.Playing(v) && !g_mixer.Paused(v);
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
    if (auto* d = static_cast<const ChunkData*>(c->sound.get())) n += d->pcm.size() * sizeof(Sint16);
  return n;
}

}  // namespace platform
