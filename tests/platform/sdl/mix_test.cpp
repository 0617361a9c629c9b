// The mix has headroom: a busy minute of play, mixed with SDL's own arithmetic from the
// clips the game makes, never reaches full scale.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "content/sound/sound_bank.h"
#include "platform/sdl/sdl_audio.h"

namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 512;  // the mixer adds each channel into one device buffer at a time

struct Bank {
  const content::SoundRecipe* recipe = nullptr;
  // in the mixer's format, as the backend makes them: music mono (added into both speakers by the music hook),
  // effects stereo
  std::vector<std::vector<std::int16_t>> takes;
  int channels = kChannels;
  int next = 0;
};

struct Play {
  double start;
  double stop;  // a looping clip plays until here; others end on their own
  const char* name;
};

std::map<std::string, Bank> MakeBank() {
  std::map<std::string, Bank> bank;
  for (const content::SoundRecipe& r : content::SoundNames()) {
    Bank& b = bank[r.name];
    b.recipe = &r;
    b.channels = r.music ? 1 : kChannels;
    const std::vector<float> mono = content::SynthesizeSound(r.name, kRate);
    const std::size_t each = mono.size() / static_cast<std::size_t>(r.takes);
    for (int t = 0; t < r.takes; ++t) {
      std::vector<std::int16_t> pcm(each * static_cast<std::size_t>(b.channels));
      platform::SdlAudio::ToMixerPcm(std::span<const float>(mono).subspan(t * each, each), b.channels, pcm);
      b.takes.push_back(std::move(pcm));
    }
  }
  return bank;
}

// A minute the way a good player has it: music throughout (the worst case: it is not
// faded out), a shot a second that hits one or two fish or shrugs off on a spiky one,
// escapes, both UFOs humming and shot down, then the poison voice, the record fanfare,
// the rank marks and the fastest fireworks over the result.
std::vector<Play> BusyMinute() {
  std::vector<Play> plays;
  plays.push_back({0.0, 60.0, "Game_BGM"});
  int shot = 0;
  for (double t = 0.5; t < 49.0; t += 1.05, ++shot) {
    plays.push_back({t, 0, "Shot"});
    if (shot % 4 == 3) {
      plays.push_back({t + 0.3, 0, "TherOutDed"});
    } else {
      plays.push_back({t + 0.28, 0, "Hit"});
      if (shot % 2 == 0) plays.push_back({t + 0.33, 0, "Hit"});
    }
  }
  for (double t = 7.2; t < 49.0; t += 7.2) plays.push_back({t, 0, "Siren"});
  plays.push_back({12.0, 19.5, "UFO"});
  plays.push_back({19.5, 0, "UFOHit"});
  plays.push_back({30.0, 34.0, "UFO02"});
  plays.push_back({34.0, 0, "UFOHit"});
  plays.push_back({50.0, 0, "se_voice"});
  plays.push_back({51.5, 0, "newrecord"});
  for (double t : {52.0, 52.4, 52.8}) plays.push_back({t, 0, "rank3"});
  // rockets every 0.2 to 0.5 s, drawn from a fixed sequence
  std::uint32_t lcg = 12345;
  for (double t = 51.5; t < 60.0;) {
    plays.push_back({t, 0, "se_fireworks"});
    lcg = lcg * 1664525u + 1013904223u;
    t += 0.2 + 0.3 * static_cast<double>(lcg >> 8) / static_cast<double>(1u << 24);
  }
  std::sort(plays.begin(), plays.end(), [](const Play& a, const Play& b) { return a.start < b.start; });
  return plays;
}

// The music hook adds a mono piece into both speakers with the very arithmetic SDL uses to mix a channel holding the
// same piece in stereo: same volume rounding, same saturation, so keeping the music once changes no sample.
TEST(Mix, MusicAddsUpAsAStereoChannelOfTheSameSoundWould) {
  std::vector<std::int16_t> mono;
  for (int v : {0, 1, -1, 127, -128, 255, 1000, -1000, 12345, -23456, 32767, -32768})
    mono.push_back(static_cast<std::int16_t>(v));
  std::uint32_t lcg = 99;
  for (int i = 0; i < 500; ++i) {
    lcg = lcg * 1664525u + 1013904223u;
    mono.push_back(static_cast<std::int16_t>(lcg >> 16));
  }
  std::vector<std::int16_t> stereo;
  for (std::int16_t v : mono) stereo.insert(stereo.end(), {v, v});
  // what the buffer already holds: nothing, something, and sums that saturate either way
  for (const std::int16_t under : {0, 300, -300, 30000, -30000}) {
    for (const int volume : {0, 1, 37, 64, 100, 127, 128}) {
      SCOPED_TRACE("under " + std::to_string(under) + ", volume " + std::to_string(volume));
      std::vector<std::int16_t> bySdl(stereo.size(), under), byHook(stereo.size(), under);
      SDL_MixAudioFormat(reinterpret_cast<Uint8*>(bySdl.data()), reinterpret_cast<const Uint8*>(stereo.data()),
                         AUDIO_S16SYS, static_cast<Uint32>(stereo.size() * sizeof(std::int16_t)), volume);
      platform::SdlAudio::AddMusic(mono, volume, kChannels, byHook);
      EXPECT_EQ(byHook, bySdl);
    }
  }
}

TEST(Mix, ABusyMinuteNeverReachesFullScale) {
  std::map<std::string, Bank> bank = MakeBank();
  const std::size_t frames = static_cast<std::size_t>(60.0 * kRate);
  std::vector<std::int16_t> out(frames * kChannels, 0);
  const int volume = platform::SdlAudio::MixerVolume(1.0f);  // every source at full volume

  struct Voice {
    const std::vector<std::int16_t>* pcm;
    std::size_t from, until;  // frames of the output
    const char* name;
    bool music;
  };
  std::vector<Voice> voices;
  int dropped = 0;
  for (const Play& p : BusyMinute()) {
    Bank& b = bank.at(p.name);
    const auto from = static_cast<std::size_t>(p.start * kRate);
    // as the platform does: enough copies already sounding, and this one is dropped
    if (b.recipe->maxOverlap > 0) {
      int sounding = 0;
      for (const Voice& v : voices)
        if (std::string(v.name) == p.name && v.until > from) ++sounding;
      if (sounding >= b.recipe->maxOverlap) {
        ++dropped;
        continue;
      }
    }
    const std::vector<std::int16_t>& pcm = b.takes[static_cast<std::size_t>(b.next)];
    b.next = (b.next + 1) % static_cast<int>(b.takes.size());
    const std::size_t length = pcm.size() / static_cast<std::size_t>(b.channels);
    const bool loops = b.recipe->loops || b.recipe->music;
    const std::size_t until = loops ? static_cast<std::size_t>(p.stop * kRate) : from + length;
    voices.push_back({&pcm, from, std::min(until, frames), p.name, b.recipe->music});
  }
  EXPECT_GT(dropped, 0) << "the fireworks are faster than their overlap allows";

  // buffer by buffer: the music first, as the hook writes it, then each effect added into it with SDL's mixing
  // (both saturate)
  std::vector<std::int16_t> piece(kBufferFrames * kChannels);
  for (std::size_t at = 0; at < frames; at += kBufferFrames) {
    const std::size_t n = std::min<std::size_t>(kBufferFrames, frames - at);
    for (const Voice& v : voices) {
      if (!v.music || v.until <= at || v.from >= at + n) continue;
      const std::size_t first = std::max(at, v.from), last = std::min(at + n, v.until);
      for (std::size_t f = first; f < last; ++f)
        platform::SdlAudio::AddMusic(std::span<const std::int16_t>(*v.pcm).subspan((f - v.from) % v.pcm->size(), 1),
                                     volume, kChannels, std::span<std::int16_t>(out).subspan(f * kChannels, kChannels));
    }
    for (const Voice& v : voices) {
      if (v.music || v.until <= at || v.from >= at + n) continue;
      std::fill(piece.begin(), piece.end(), std::int16_t{0});
      const std::size_t length = v.pcm->size() / kChannels;
      const std::size_t first = std::max(at, v.from), last = std::min(at + n, v.until);
      for (std::size_t f = first; f < last; ++f)
        for (int c = 0; c < kChannels; ++c)
          piece[(f - at) * kChannels + c] = (*v.pcm)[((f - v.from) % length) * kChannels + c];
      SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data() + at * kChannels), reinterpret_cast<const Uint8*>(piece.data()),
                         AUDIO_S16SYS, static_cast<Uint32>(n * kChannels * sizeof(std::int16_t)), volume);
    }
  }

  int peak = 0;
  std::size_t atFullScale = 0;
  for (std::int16_t s : out) {
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    if (s >= 32767 || s <= -32768) ++atFullScale;
  }
  const double dbfs = 20.0 * std::log10(std::max(1, peak) / 32767.0);
  EXPECT_EQ(atFullScale, 0u) << "peak " << dbfs << " dBFS";
  // and a little room to spare, so that a small change of one level does not tip it over
  EXPECT_LT(dbfs, -1.0) << "peak " << dbfs << " dBFS";
  RecordProperty("peak_dbfs", std::to_string(dbfs));
}

}  // namespace
