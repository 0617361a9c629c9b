// The mix never reaches full scale: the game's own clips, played through the SDL
// backend's own mix (the code the device's thread runs), stay under -1 dBFS however many
// sound at once, and the limiter on the sum holds what would go over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "content/sound/sound_bank.h"
#include "platform/sdl/sdl_audio.h"
#include "support/audio_device.h"

namespace {

using platform::AudioClip;
using platform::SdlAudio;

constexpr int kRate = 48000;
constexpr std::size_t kBufferFrames = 512;

// Every clip of the game, as the game makes them: kept ones at the synthesizer's rate, streamed ones made as they play.
std::map<std::string, std::unique_ptr<AudioClip>> GameBank(SdlAudio& audio) {
  std::map<std::string, std::unique_ptr<AudioClip>> bank;
  for (const content::SoundRecipe& r : content::SoundNames()) {
    auto clip = std::make_unique<AudioClip>(r.name, std::vector<float>{}, content::kSoundRate);
    if (r.streamed) {
      const float gain = content::StreamGain(r.name, kRate);
      clip->frames = static_cast<std::size_t>(content::SoundSeconds(r.name) * content::kSoundRate);
      clip->stream = [name = r.name, gain](int at) -> std::unique_ptr<platform::ClipStream> {
        struct Stream : platform::ClipStream {
          std::unique_ptr<content::synth::Stream> s;
          void Render(std::span<float> out) override { s->Render(out); }
        };
        auto s = std::make_unique<Stream>();
        s->s = content::StreamSound(name, at, gain);
        return s;
      };
    } else {
      clip->samples = content::SynthesizeSound(r.name, content::kSoundRate);
    }
    clip->loops = r.loops;
    clip->music = r.music;
    clip->maxOverlap = r.maxOverlap;
    clip->takes = r.takes;
    audio.Prepare(*clip);
    bank[r.name] = std::move(clip);
  }
  return bank;
}

struct Level {
  int peak = 0;
  std::size_t atFullScale = 0;
  void Add(std::span<const std::int16_t> out) {
    for (std::int16_t s : out) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      if (s >= 32767 || s <= -32767) ++atFullScale;
    }
  }
  double dbfs() const { return 20.0 * std::log10(std::max(1, peak) / 32767.0); }
};

// The device's buffers, one after another, as its thread would ask for them.
void MixFor(SdlAudio& audio, double seconds, Level& level) {
  std::vector<std::int16_t> out(kBufferFrames * 2);
  for (double t = 0; t < seconds; t += static_cast<double>(kBufferFrames) / kRate) {
    audio.Mix(out.data(), out.size());
    level.Add(out);
  }
}

std::unique_ptr<SdlAudio> OpenDummy() {
  auto audio = SdlAudio::Open(nullptr, nullptr, {.rate = kRate, .channels = 2, .bufferFrames = kBufferFrames});
  EXPECT_TRUE(audio->hasDevice()) << SDL_GetError();
  return audio;
}

// The worst case there can be: every sound of the game at once, each as often as it may overlap (the fireworks
// twice, the others as two sources each), at full volume, half of them panned to one side, over the music and the
// ambience. RETRY starting the music over the record fanfare and the fireworks is a part of it.
TEST(Mix, EverySoundAtOnceStaysUnderMinusOneDbfs) {
  audio_test::AudioDriver dummy;
  auto audio = OpenDummy();
  ASSERT_TRUE(audio->hasDevice());
  audio->HoldDevice();
  auto bank = GameBank(*audio);
  int side = 0;
  for (auto& [name, clip] : bank) {
    const int copies = clip->music || clip->stream ? 1 : 2;
    for (int c = 0; c < copies; ++c, ++side) {
      const int v = audio->NewVoice();
      audio->SetPan(v, side % 2 ? 1.0f : -1.0f);
      audio->Play(v, *clip, clip->loops || clip->music, 1.0f);
    }
  }
  Level level;
  MixFor(*audio, 3.0, level);
  EXPECT_EQ(level.atFullScale, 0u) << "peak " << level.dbfs() << " dBFS";
  EXPECT_LT(level.dbfs(), -1.0);
  EXPECT_GT(level.dbfs(), -3.0) << "so loud a sum is held at the ceiling, not far below it";
  for (auto& [name, clip] : bank) audio->Release(*clip);
}

// A minute the way a good player has it: music throughout (the worst case: it is not faded out), a shot a second
// that hits one or two fish or shrugs off on a spiky one, escapes, both UFOs humming and shot down, then the poison
// voice, the record fanfare, the rank marks and the fastest fireworks over the result, and the ambience under it.
TEST(Mix, ABusyMinuteNeverReachesFullScale) {
  struct Play {
    double start;
    double stop;  // a looping clip plays until here; others end on their own
    const char* name;
  };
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
  plays.push_back({50.0, 60.0, "ambience"});
  plays.push_back({51.5, 0, "newrecord"});
  for (double t : {52.0, 52.4, 52.8}) plays.push_back({t, 0, "rank3"});
  std::uint32_t lcg = 12345;  // rockets every 0.2 to 0.5 s, drawn from a fixed sequence
  for (double t = 51.5; t < 60.0;) {
    plays.push_back({t, 0, "se_fireworks"});
    lcg = lcg * 1664525u + 1013904223u;
    t += 0.2 + 0.3 * static_cast<double>(lcg >> 8) / static_cast<double>(1u << 24);
  }
  std::sort(plays.begin(), plays.end(), [](const Play& a, const Play& b) { return a.start < b.start; });

  audio_test::AudioDriver dummy;
  auto audio = OpenDummy();
  ASSERT_TRUE(audio->hasDevice());
  audio->HoldDevice();
  auto bank = GameBank(*audio);
  struct Voice {
    int id;
    double stop;
  };
  std::vector<Voice> voices;
  std::size_t next = 0;
  int dropped = 0;
  Level level;
  std::vector<std::int16_t> out(kBufferFrames * 2);
  for (double t = 0; t < 60.0; t += static_cast<double>(kBufferFrames) / kRate) {
    for (Voice& v : voices)
      if (v.stop > 0 && v.stop <= t) {
        audio->Stop(v.id);
        v.stop = 0;
      }
    for (; next < plays.size() && plays[next].start <= t; ++next) {
      const AudioClip& clip = *bank.at(plays[next].name);
      // as a source does: enough copies already sounding, and this one is dropped
      if (clip.maxOverlap > 0 && audio->PlayingCount(clip) >= clip.maxOverlap) {
        ++dropped;
        continue;
      }
      auto idle = std::find_if(voices.begin(), voices.end(), [&](const Voice& v) { return !audio->IsPlaying(v.id); });
      if (idle == voices.end()) idle = voices.insert(voices.end(), {audio->NewVoice(), 0});
      idle->stop = plays[next].stop;
      audio->SetPan(idle->id, static_cast<float>(next % 3) * 0.3f - 0.3f);
      audio->Play(idle->id, clip, clip.loops || clip.music || clip.stream, 1.0f);
    }
    audio->Mix(out.data(), out.size());
    level.Add(out);
  }
  EXPECT_GT(dropped, 0) << "the fireworks are faster than their overlap allows";
  EXPECT_EQ(level.atFullScale, 0u) << "peak " << level.dbfs() << " dBFS";
  EXPECT_LT(level.dbfs(), -1.0);
  RecordProperty("peak_dbfs", std::to_string(level.dbfs()));
  for (auto& [name, clip] : bank) audio->Release(*clip);
}

// The limiter holds a sum far over full scale at the ceiling, and leaves a sum under it exactly as it is.
TEST(Mix, TheLimiterHoldsALoudSumAtTheCeilingAndLeavesAQuietOneAlone) {
  audio_test::AudioDriver dummy;
  auto audio = OpenDummy();
  ASSERT_TRUE(audio->hasDevice());
  audio->HoldDevice();
  std::vector<float> sine(kRate / 2);
  for (std::size_t i = 0; i < sine.size(); ++i)
    sine[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / kRate));
  std::vector<float> quiet(sine);
  for (float& x : quiet) x *= 0.3f;
  AudioClip loud("Loud", sine, kRate), soft("Soft", quiet, kRate);
  audio->Prepare(loud);
  audio->Prepare(soft);
  std::vector<int> voices;
  for (int i = 0; i < 4; ++i) {
    voices.push_back(audio->NewVoice());
    audio->Play(voices.back(), loud, false, 1.0f);
  }
  Level level;
  MixFor(*audio, 0.4, level);
  EXPECT_LE(level.peak, static_cast<int>(SdlAudio::kCeiling) + 1) << "four times full scale, held";
  EXPECT_GT(level.peak, static_cast<int>(SdlAudio::kCeiling) - 300);
  for (int v : voices) audio->Stop(v);
  // once the loud sum has gone and the limiter has let go, the quiet one comes through sample for sample
  MixFor(*audio, 1.5, level);
  audio->Play(voices[0], soft, false, 1.0f);
  std::vector<std::int16_t> pcm(quiet.size()), out(2 * 2000);
  SdlAudio::ToPcm(quiet, pcm);
  audio->Mix(out.data(), out.size());
  for (std::size_t f = 0; f < 2000; ++f) {
    ASSERT_NEAR(out[2 * f], pcm[f], 1) << "frame " << f;
    ASSERT_EQ(out[2 * f], out[2 * f + 1]);
  }
  audio->Release(loud);
  audio->Release(soft);
}

}  // namespace
