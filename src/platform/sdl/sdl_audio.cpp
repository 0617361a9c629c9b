#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {
struct ChunkData {
  std::vector<Sint16> pcm;  // stereo, interleaved
  Mix_Chunk* chunk = nullptr;
};
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(int bufferFrames) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, bufferFrames) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudio> a(new SdlAudio());
  int freq = 48000, channels = 2;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  a->rate_ = freq;
  a->buffer_ = bufferFrames;
  Mix_AllocateChannels(16);
  return a;
}

SdlAudio::~SdlAudio() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Prepare(AudioClip& clip) {
  auto* d = new ChunkData();
  // the synthesized clips are made at the device rate; resample simply if not
  double step = static_cast<double>(clip.sampleRate) / rate_;
  size_t frames = static_cast<size_t>(clip.samples.size() / step);
  d->pcm.resize(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    size_t src = std::min(clip.samples.size() - 1, static_cast<size_t>(i * step));
    auto v = static_cast<Sint16>(std::lround(std::clamp(clip.samples[src], -1.0f, 1.0f) * 32767.0f));
    d->pcm[2 * i] = v;
    d->pcm[2 * i + 1] = v;
  }
  d->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(d->pcm.data()), static_cast<Uint32>(d->pcm.size() * 2));
  clip.backendData = d;
}

void SdlAudio::Release(AudioClip& clip) {
  auto* d = static_cast<ChunkData*>(clip.backendData);
  if (!d) return;
  for (int ch = 0; ch < voices_; ++ch)
    if (Mix_GetChunk(ch) == d->chunk) Mix_HaltChannel(ch);
  if (d->chunk) Mix_FreeChunk(d->chunk);
  delete d;
  clip.backendData = nullptr;
}

int SdlAudio::NewVoice() {
  int v = voices_++;
  if (voices_ > Mix_AllocateChannels(-1)) Mix_AllocateChannels(voices_ + 8);
  return v;
}

void SdlAudio::Play(int v, const AudioClip& clip, bool loop, float volume) {
  auto* d = static_cast<ChunkData*>(clip.backendData);
  if (!d || !d->chunk) return;
  Mix_Volume(v, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  Mix_PlayChannel(v, d->chunk, loop ? -1 : 0);
}

void SdlAudio::Stop(int v) { Mix_HaltChannel(v); }
void SdlAudio::Pause(int v) {
  if (Mix_Playing(v)) Mix_Pause(v);
}
void SdlAudio::SetVolume(int v, float volume) { Mix_Volume(v, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME))); }
bool SdlAudio::IsPlaying(int v) const { return Mix_Playing(v) && !Mix_Paused(v); }

}  // namespace platform
