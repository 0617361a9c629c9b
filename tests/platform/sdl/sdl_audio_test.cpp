// The SDL backend on SDL's dummy driver: clips kept mono at their own rate and mixed
// into the device's format as they play, streamed clips made as they play, play that
// goes on silently while the device is gone, and no mixer library loaded at all.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "content/game_content.h"
#include "content/game_scene.h"
#include "content/game_sounds.h"
#include "content/sound/sound_bank.h"
#include "platform/engine.h"
#include "support/audio_device.h"

using platform::AudioClip;
using platform::SdlAudio;

namespace {

using audio_test::AudioDriver;

bool MixerMapped() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find("libSDL2_mixer") != std::string::npos) return true;
  return false;
}

TEST(SdlAudio, NoMixerLibraryIsLoadedWithOrWithoutADevice) {
  if (!std::getenv("QUILBERY_FRESH_PROCESS")) {
    // again in a process of its own, which no earlier test has opened a device in
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::setenv("QUILBERY_FRESH_PROCESS", "1", 1);
      ::execl("/proc/self/exe", "quilbery_tests", "--gtest_filter=SdlAudio.NoMixerLibraryIsLoadedWithOrWithoutADevice",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the test failed in its own process (its output is above)";
    return;
  }
  EXPECT_FALSE(MixerMapped()) << "loaded with the program";
  AudioDriver none("no-such-driver");
  platform::FrameClock clock;
  auto audio = SdlAudio::Open(&clock, nullptr, {});
  ASSERT_FALSE(audio->hasDevice());
  EXPECT_FALSE(MixerMapped()) << "loaded without a device";
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  audio->OutputDeviceAdded();
  ASSERT_TRUE(audio->hasDevice()) << SDL_GetError();
  EXPECT_FALSE(MixerMapped()) << "the mix is our own: nothing of SDL_mixer is needed";
}

TEST(SdlAudio, ClipsAreKeptMonoAtTheirOwnRateOnEveryDevice) {
  AudioDriver dummy;
  struct Case {
    int rate, channels;
  };
  int remakes = 0;
  for (const Case c : {Case{44100, 1}, Case{48000, 2}, Case{22050, 6}}) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
    platform::FrameClock clock;
    auto audio = SdlAudio::Open(&clock, nullptr, {.rate = c.rate, .channels = c.channels, .bufferFrames = 512});
    ASSERT_TRUE(audio->hasDevice()) << SDL_GetError();
    EXPECT_EQ(audio->sampleRate(), c.rate);
    EXPECT_EQ(audio->channels(), c.channels);

    // one second at 48 kHz by a recipe that can make it again, and one that cannot (its floats stay)
    AudioClip remade("Tone", std::vector<float>(48000, 0.5f), 48000);
    remade.remake = [&remakes](int rate) {
      ++remakes;
      return std::vector<float>(static_cast<std::size_t>(rate), 0.5f);
    };
    AudioClip fixed("Fixed", std::vector<float>(48000, 0.5f), 48000);
    // converted ahead, as the game's clips are: taken as it is, whatever the device
    AudioClip ahead("Ahead", {}, 48000);
    ahead.frames = 48000;
    ahead.sound = audio->Converter()(std::vector<float>(48000, 0.5f), 2, false);
    audio->Prepare(remade);
    audio->Prepare(fixed);
    audio->Prepare(ahead);
    EXPECT_TRUE(remade.samples.empty()) << "the mix's copy is all that stays";
    EXPECT_EQ(fixed.samples.size(), 48000u);
    EXPECT_NEAR(remade.length(), 1.0, 1e-9);
    EXPECT_NEAR(fixed.length(), 1.0, 1e-9);
    EXPECT_EQ(remade.sampleRate, 48000);
    EXPECT_EQ(audio->bankBytes(), 3u * 48000 * sizeof(std::int16_t)) << "mono, 16-bit, at the clip's rate";
    audio->Release(remade);
    audio->Release(fixed);
    audio->Release(ahead);
    EXPECT_EQ(audio->bankBytes(), 0u);
  }
  EXPECT_EQ(remakes, 0) << "nothing is made again for a device";
}

TEST(SdlAudio, ALostDeviceLeavesLoopsPlayingSilentlyAndTheNextDeviceTakesThemOver) {
  AudioDriver dummy;
  platform::FrameClock clock;
  platform::Log log;
  std::vector<std::string> lines;
  log.AddListener([&](platform::LogLevel, std::string_view t) { lines.emplace_back(t); });
  auto audio = SdlAudio::Open(&clock, &log, {});
  ASSERT_TRUE(audio->hasDevice()) << SDL_GetError();
  AudioClip music("Music", std::vector<float>(48000, 0.1f), 48000);
  AudioClip effect("Effect", std::vector<float>(48000, 0.1f), 48000);
  audio->Prepare(music);
  audio->Prepare(effect);
  const int loop = audio->NewVoice(), once = audio->NewVoice();
  audio->Play(loop, music, true, 1);
  audio->Play(once, effect, false, 1);
  EXPECT_TRUE(audio->IsPlaying(loop));
  EXPECT_TRUE(audio->IsPlaying(once));

  audio->OutputDeviceRemoved();
  EXPECT_FALSE(audio->hasDevice());
  EXPECT_TRUE(audio->IsPlaying(loop)) << "the music goes on, silently";
  EXPECT_FALSE(audio->IsPlaying(once)) << "a short effect counts as finished";
  // the pool can still start and finish sounds while there is nothing to hear them on
  audio->Play(once, effect, false, 1);
  EXPECT_TRUE(audio->IsPlaying(once));
  EXPECT_EQ(audio->PlayingCount(effect), 1);
  audio->Stop(once);
  EXPECT_FALSE(audio->IsPlaying(once));

  audio->OutputDeviceAdded();
  ASSERT_TRUE(audio->hasDevice());
  EXPECT_TRUE(audio->IsPlaying(loop)) << "heard again on the new device";
  EXPECT_FALSE(audio->IsPlaying(once));
  audio->OutputDeviceAdded();  // another device appearing changes nothing
  EXPECT_TRUE(audio->IsPlaying(loop));
  audio->Stop(loop);
  EXPECT_FALSE(audio->IsPlaying(loop));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "audio device gone; playing silently");
  audio->Release(music);
  audio->Release(effect);
}

// A stream that counts its samples out: 0.001, 0.002, ... so that a slip of one shows.
struct Counting : platform::ClipStream {
  explicit Counting(int* made) : made_(made) { ++*made_; }
  void Render(std::span<float> out) override {
    for (float& x : out) x = static_cast<float>(++n_ % 1000) / 1000.0f;
  }
  int* made_;
  int n_ = 0;
};

TEST(SdlAudio, EveryVoiceIsAddedAtItsVolumeAndPanIntoTheFrontPair) {
  AudioDriver dummy;
  for (const int channels : {1, 2, 6}) {
    SCOPED_TRACE(std::to_string(channels) + " channels");
    platform::FrameClock clock;
    auto audio = SdlAudio::Open(&clock, nullptr, {.rate = 48000, .channels = channels, .bufferFrames = 512});
    ASSERT_TRUE(audio->hasDevice()) << SDL_GetError();
    ASSERT_EQ(audio->channels(), channels);
    audio->HoldDevice();

    // a piece of 1000 frames whose every sample differs from its neighbours, and quiet enough that no sum of two
    // reaches the limiter
    constexpr std::size_t kFrames = 1000;
    std::vector<float> ramp(kFrames);
    for (std::size_t i = 0; i < kFrames; ++i) ramp[i] = -0.4f + 0.8f * static_cast<float>(i) / kFrames;
    AudioClip piece("Piece", ramp, 48000);
    piece.remake = [&ramp](int) { return ramp; };
    audio->Prepare(piece);
    std::vector<std::int16_t> pcm(kFrames);
    SdlAudio::ToPcm(ramp, pcm);
    int streams = 0;
    AudioClip streamed("Streamed", {}, 48000);
    streamed.frames = 1000;
    streamed.stream = [&streams](int) { return std::make_unique<Counting>(&streams); };
    audio->Prepare(streamed);
    EXPECT_EQ(audio->bankBytes(), kFrames * sizeof(std::int16_t)) << "a streamed clip keeps nothing";

    const std::size_t ch = static_cast<std::size_t>(channels);
    std::vector<std::int16_t> out;
    auto mix = [&](std::size_t frames) {
      out.assign(frames * ch, 1234);  // whatever the buffer held before
      audio->Mix(out.data(), out.size());
    };
    struct Expect {
      std::size_t from = 0;  // where the piece is at the first frame
      float volume = 0, pan = 0;
      bool loops = false;
      float streamVolume = 0;
      int streamFrom = 0;
    };
    auto expectMix = [&](std::size_t frames, const Expect& e) {
      float l = 0, r = 0, sl = 0, sr = 0;
      SdlAudio::PanGains(e.pan, l, r);
      SdlAudio::PanGains(0, sl, sr);
      for (std::size_t f = 0; f < frames; ++f) {
        const std::size_t at = e.from + f;
        const float x = e.loops || at < kFrames ? static_cast<float>(pcm[at % kFrames]) : 0.0f;
        const float s = static_cast<float>((e.streamFrom + static_cast<int>(f) + 1) % 1000) / 1000.0f * 32767.0f;
        const float left = x * e.volume * l + s * e.streamVolume, right = x * e.volume * r + s * e.streamVolume;
        for (std::size_t c = 0; c < ch; ++c) {
          const float want = ch == 1 ? 0.5f * (left + right) : c == 0 ? left : c == 1 ? right : 0.0f;
          ASSERT_NEAR(out[f * ch + c], want, 1.01) << "frame " << f << ", speaker " << c;
        }
      }
    };
    const int voice = audio->NewVoice(), other = audio->NewVoice();
    audio->Play(voice, piece, true, 0.5f);
    EXPECT_TRUE(audio->IsPlaying(voice));
    mix(2500);  // around the loop twice and a half: no gap, no repeat where it wraps
    expectMix(2500, {.from = 0, .volume = 0.5f, .loops = true});
    audio->SetPan(voice, -0.5f);
    mix(300);
    expectMix(300, {.from = 2500, .volume = 0.5f, .pan = -0.5f, .loops = true});
    audio->SetVolume(voice, 1);
    audio->SetPan(voice, 0.3f);
    audio->Play(other, streamed, true, 0.25f);
    EXPECT_EQ(streams, 1);
    mix(100);
    expectMix(100, {.from = 2800, .volume = 1, .pan = 0.3f, .loops = true, .streamVolume = 0.25f});

    audio->Pause(voice);
    audio->Stop(other);
    EXPECT_FALSE(audio->IsPlaying(voice));
    EXPECT_FALSE(audio->IsPlaying(other));
    mix(100);
    expectMix(100, {.from = kFrames});
    audio->Play(voice, piece, false, 1);  // from the start again, once
    audio->Play(other, streamed, false, 0.25f);  // a stream goes round for ever, and starts afresh
    EXPECT_EQ(streams, 2);
    mix(1500);
    expectMix(1500, {.from = 0, .volume = 1, .pan = 0.3f, .streamVolume = 0.25f});
    EXPECT_FALSE(audio->IsPlaying(voice)) << "over at its end";
    EXPECT_TRUE(audio->IsPlaying(other));
    audio->Stop(other);

    // the device goes and comes back: the loop goes on silently, then on the new one
    audio->Play(voice, piece, true, 1);
    audio->OutputDeviceRemoved();
    EXPECT_TRUE(audio->IsPlaying(voice));
    audio->OutputDeviceAdded();
    ASSERT_TRUE(audio->hasDevice());
    audio->HoldDevice();
    EXPECT_TRUE(audio->IsPlaying(voice));
    audio->Play(voice, piece, true, 1);
    mix(1200);
    expectMix(1200, {.from = 0, .volume = 1, .pan = 0.3f, .loops = true});
    audio->Stop(voice);
    mix(10);
    expectMix(10, {.from = kFrames});
    audio->Release(piece);
    audio->Release(streamed);
  }
}

// A clip made at another rate than the device's is stepped through at its own pace, between its samples on a
// straight line: it lasts as long and keeps its pitch.
TEST(SdlAudio, AClipAtAnotherRateIsConvertedAsItPlays) {
  AudioDriver dummy;
  platform::FrameClock clock;
  auto audio = SdlAudio::Open(&clock, nullptr, {.rate = 48000, .channels = 2, .bufferFrames = 512});
  ASSERT_TRUE(audio->hasDevice()) << SDL_GetError();
  audio->HoldDevice();
  AudioClip half("Half", {0.0f, 0.2f, 0.4f, 0.2f}, 24000);
  audio->Prepare(half);
  EXPECT_NEAR(half.length(), 4.0 / 24000, 1e-12);
  const int voice = audio->NewVoice();
  audio->Play(voice, half, false, 1);
  std::vector<std::int16_t> out(2 * 10);
  audio->Mix(out.data(), out.size());
  const float p = 0.2f * 32767.0f;
  const float want[] = {0, p / 2, p, p * 1.5f, 2 * p, p * 1.5f, p, p, 0, 0};  // the last held, then over
  for (std::size_t f = 0; f < 10; ++f) {
    EXPECT_NEAR(out[2 * f], want[f], 1.01) << "frame " << f;
    EXPECT_EQ(out[2 * f], out[2 * f + 1]);
  }
  EXPECT_FALSE(audio->IsPlaying(voice));
  audio->Release(half);
}

// The engine's audio on SDL's dummy device at 48 kHz stereo (the caller holds an AudioDriver).
SdlAudio* OpenOnDummy(platform::Engine& engine) {
  auto owned = SdlAudio::Open(&engine.time(), nullptr, {.rate = 48000, .channels = 2, .bufferFrames = 512});
  SdlAudio* audio = owned.get();
  EXPECT_TRUE(owned->hasDevice()) << SDL_GetError();
  engine.SetAudioBackend(std::move(owned));
  return audio->hasDevice() ? audio : nullptr;
}

TEST(SdlAudio, AClipStillBeingMadePlaysOnTheClockAndIsHeardOnceItComes) {
  AudioDriver dummy;
  platform::Engine engine;
  SdlAudio* opened = OpenOnDummy(engine);
  ASSERT_NE(opened, nullptr);
  SdlAudio& audio = *opened;
  audio.HoldDevice();
  constexpr std::size_t kFrames = 800;
  AudioClip coming("Music", {}, 48000);
  coming.pending = true;
  coming.frames = kFrames;
  coming.remake = [](int) -> std::vector<float> {
    ADD_FAILURE() << "made again, not waited for";
    return {};
  };
  const AudioClip* music = engine.AddClip(std::move(coming));
  EXPECT_EQ(audio.bankBytes(), 0u);
  const int voice = audio.NewVoice();
  audio.Play(voice, *music, true, 1);
  EXPECT_TRUE(audio.IsPlaying(voice)) << "on the clock meanwhile";
  std::vector<std::int16_t> out(2 * 100);
  audio.Mix(out.data(), out.size());
  EXPECT_EQ(out, std::vector<std::int16_t>(out.size(), 0));
  // the device going and coming back meanwhile loses nothing
  audio.OutputDeviceRemoved();
  audio.OutputDeviceAdded();
  ASSERT_TRUE(audio.hasDevice());
  audio.HoldDevice();
  EXPECT_TRUE(audio.IsPlaying(voice));

  std::vector<float> ramp(kFrames);
  for (std::size_t i = 0; i < kFrames; ++i) ramp[i] = -0.5f + static_cast<float>(i) / kFrames;
  engine.CompleteClip(music, {}, audio.Converter()(ramp, 1, true), kFrames);
  EXPECT_FALSE(music->pending);
  EXPECT_EQ(audio.bankBytes(), kFrames * sizeof(std::int16_t));
  EXPECT_TRUE(audio.IsPlaying(voice));
  std::vector<std::int16_t> pcm(kFrames);
  SdlAudio::ToPcm(ramp, pcm);
  out.assign(2 * 1000, 0);
  audio.Mix(out.data(), out.size());
  for (std::size_t f = 0; f < 1000; ++f) {
    ASSERT_EQ(out[2 * f], pcm[f % kFrames]) << "frame " << f;
    ASSERT_EQ(out[2 * f + 1], pcm[f % kFrames]) << "frame " << f;
  }
}

TEST(GameClips, WithADeviceTheEffectsAreThereAtOnceAndTheMusicComesWithinAFewFrames) {
  AudioDriver dummy;
  platform::Engine engine;
  SdlAudio* opened = OpenOnDummy(engine);
  ASSERT_NE(opened, nullptr);
  SdlAudio& audio = *opened;
  content::RegisterGame(engine, {});
  const auto& clips = content::GameClips(engine);
  std::size_t effects = 0, all = 0;
  for (const AudioClip* c : clips) {
    SCOPED_TRACE(c->name);
    EXPECT_EQ(c->pending, static_cast<bool>(c->stream)) << "a streamed clip waits for its level";
    if (!c->stream) effects += c->takeFrames() * static_cast<std::size_t>(c->takes) * 2;
  }
  EXPECT_EQ(audio.bankBytes(), effects);
  // frames until the loops have come (they take some tens of milliseconds to make)
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  auto anyPending = [&] {
    for (const AudioClip* c : clips)
      if (c->pending) return true;
    return false;
  };
  while (anyPending() && std::chrono::steady_clock::now() < until) {
    engine.Frame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_FALSE(anyPending());
  for (const AudioClip* c : clips) {
    SCOPED_TRACE(c->name);
    EXPECT_NEAR(c->length(), content::SoundSeconds(c->name) / c->takes, 0.0011);
    if (!c->stream) all += c->takeFrames() * static_cast<std::size_t>(c->takes) * 2;
  }
  EXPECT_EQ(audio.bankBytes(), all) << "the streamed clips keep nothing";
  EXPECT_EQ(all, effects);
}

// Every game clip, as a player that cannot hear them holds it: its length, no samples.
void ExpectLengthsOnly(const std::vector<const AudioClip*>& clips) {
  ASSERT_EQ(clips.size(), content::SoundNames().size());
  for (const AudioClip* c : clips) {
    SCOPED_TRACE(c->name);
    EXPECT_TRUE(c->samples.empty());
    EXPECT_NEAR(c->length() * c->takes, content::SoundSeconds(c->name), 0.002);
    EXPECT_GT(c->length(), 0.0);
  }
}

TEST(GameClips, ARunThatHearsNothingMakesNoSoundButKnowsEveryLength) {
  platform::Engine engine;  // its player only keeps time
  content::RegisterGame(engine, {});
  ExpectLengthsOnly(content::GameClips(engine));
}

TEST(GameClips, WithoutADeviceNothingIsMadeUntilOneAppearsAndThenEveryClipPlays) {
  AudioDriver none("no-such-driver");
  platform::Engine engine;
  auto owned = SdlAudio::Open(&engine.time(), nullptr, {.rate = 44100, .channels = 2, .bufferFrames = 512});
  SdlAudio& audio = *owned;
  ASSERT_FALSE(audio.hasDevice());
  EXPECT_FALSE(audio.needsSamples());
  EXPECT_FALSE(audio.Converter()) << "nothing to convert for";
  engine.SetAudioBackend(std::move(owned));
  content::RegisterGame(engine, {});
  const auto& clips = content::GameClips(engine);
  ExpectLengthsOnly(clips);
  EXPECT_EQ(audio.bankBytes(), 0u);
  const int voice = audio.NewVoice();
  audio.Play(voice, *clips.front(), true, 1);
  EXPECT_TRUE(audio.IsPlaying(voice)) << "played on the clock meanwhile";

  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  audio.OutputDeviceAdded();
  ASSERT_TRUE(audio.hasDevice()) << SDL_GetError();
  EXPECT_TRUE(audio.needsSamples());
  // each clip made afresh at its own rate, mono 16-bit, and no floats left behind; the streamed ones keep nothing
  std::size_t expected = 0;
  for (const AudioClip* c : clips) {
    SCOPED_TRACE(c->name);
    EXPECT_TRUE(c->samples.empty());
    EXPECT_EQ(c->sampleRate, content::kSoundRate);
    // the lengths known beforehand are the lengths made, to within a millisecond a take
    EXPECT_NEAR(c->length(), content::SoundSeconds(c->name) / c->takes, 0.0011);
    if (!c->stream) expected += c->takeFrames() * static_cast<std::size_t>(c->takes) * sizeof(std::int16_t);
  }
  EXPECT_EQ(audio.bankBytes(), expected);
  EXPECT_TRUE(audio.IsPlaying(voice)) << "the music goes on, now heard";
  for (const AudioClip* c : clips) {
    SCOPED_TRACE(c->name);
    audio.Play(voice, *c, false, 1);
    EXPECT_TRUE(audio.IsPlaying(voice));
  }
  audio.Stop(voice);
  EXPECT_FALSE(audio.IsPlaying(voice));
}

}  // namespace
