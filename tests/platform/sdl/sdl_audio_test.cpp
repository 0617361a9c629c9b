// The SDL backend on SDL's dummy driver: clips made for the format the device opened
// with, music played once for every speaker through the mixer's hook, play that goes
// on silently while the device is gone, and no mixer loaded until there is one.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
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
#include "content/sound/sound_bank.h"
#include "platform/engine.h"

using platform::AudioClip;
using platform::SdlAudio;

namespace {

// SDL's audio driver for one test: its dummy one by default, which opens a device that plays nowhere
struct AudioDriver {
  explicit AudioDriver(const char* name = "dummy") { SDL_SetHint(SDL_HINT_AUDIODRIVER, name); }
  ~AudioDriver() { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
};

// The device's own thread is kept out of the music: the mixer's hook is taken off, through the library the backend
// loaded, and each buffer is one the test asks for.
void TakeTheHookOff() {
  void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(lib, nullptr) << "the mixer is loaded once a device is open";
  auto hook = reinterpret_cast<decltype(&Mix_HookMusic)>(dlsym(lib, "Mix_HookMusic"));
  ASSERT_NE(hook, nullptr);
  hook(nullptr, nullptr);
  dlclose(lib);
}

bool MixerMapped() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find("libSDL2_mixer") != std::string::npos) return true;
  return false;
}

TEST(SdlAudio, TheMixerLibraryIsLoadedOnlyOnceADeviceOpens) {
  if (!std::getenv("QUILBERY_FRESH_PROCESS")) {
    // again in a process of its own, which no earlier test has opened a device in
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::setenv("QUILBERY_FRESH_PROCESS", "1", 1);
      ::execl("/proc/self/exe", "quilbery_tests", "--gtest_filter=SdlAudio.TheMixerLibraryIsLoadedOnlyOnceADeviceOpens",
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
  EXPECT_TRUE(MixerMapped());
}

TEST(SdlAudio, ClipsAreMadeForTheDeviceRateAndSpeakersWithoutKeepingFloats) {
  AudioDriver dummy;
  struct Case {
    int rate, channels;
  };
  for (const Case c : {Case{44100, 1}, Case{48000, 2}, Case{22050, 6}}) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
    platform::FrameClock clock;
    auto audio = SdlAudio::Open(&clock, nullptr, {.rate = c.rate, .channels = c.channels, .bufferFrames = 512});
    ASSERT_TRUE(audio->hasDevice()) << SDL_GetError();
    EXPECT_EQ(audio->sampleRate(), c.rate);
    EXPECT_EQ(audio->channels(), c.channels);

    // one second made at 48 kHz by a recipe that can make it again at any rate
    AudioClip remade("Tone", std::vector<float>(48000, 0.5f), 48000);
    remade.remake = [](int rate) { return std::vector<float>(static_cast<std::size_t>(rate), 0.5f); };
    // and one that cannot: interpolated to the device rate, its floats kept for the next device
    AudioClip fixed("Fixed", std::vector<float>(48000, 0.5f), 48000);
    audio->Prepare(remade);
    audio->Prepare(fixed);
    EXPECT_TRUE(remade.samples.empty()) << "the mixer's copy is all that stays";
    EXPECT_EQ(fixed.samples.size(), 48000u);
    EXPECT_NEAR(remade.length(), 1.0, 1e-3);
    EXPECT_NEAR(fixed.length(), 1.0, 1e-3);
    const std::size_t perClip = static_cast<std::size_t>(c.rate) * static_cast<std::size_t>(c.channels) * 2;
    EXPECT_NEAR(static_cast<double>(audio->bankBytes()), 2.0 * perClip, 8.0 * c.channels);
    audio->Release(remade);
    audio->Release(fixed);
    EXPECT_EQ(audio->bankBytes(), 0u);
  }
}

TEST(SdlAudio, AClipConvertedAheadIsTakenAsItIsUnlessTheDeviceChangedMeanwhile) {
  AudioDriver dummy;
  platform::FrameClock clock;
  int remakes = 0;
  const std::vector<float> second(48000, 0.5f);
  auto clipMadeAhead = [&](const platform::ClipConverter& convert) {
    AudioClip clip("Tone", {}, 48000);
    clip.frames = second.size();
    clip.remake = [&remakes](int rate) {
      ++remakes;
      return std::vector<float>(static_cast<std::size_t>(rate), 0.5f);
    };
    clip.sound = convert(second, 1, false);
    return clip;
  };
  auto audio = SdlAudio::Open(&clock, nullptr, {.rate = 48000, .channels = 2, .bufferFrames = 512});
  ASSERT_TRUE(audio->hasDevice()) << SDL_GetError();
  const platform::ClipConverter convert = audio->Converter();
  ASSERT_TRUE(convert);
  AudioClip clip = clipMadeAhead(convert);
  audio->Prepare(clip);
  EXPECT_EQ(remakes, 0) << "taken as it was made";
  EXPECT_EQ(audio->bankBytes(), 48000u * 2 * sizeof(std::int16_t));
  EXPECT_NEAR(clip.length(), 1.0, 1e-9);
  const int voice = audio->NewVoice();
  audio->Play(voice, clip, false, 1);
  EXPECT_TRUE(audio->IsPlaying(voice));
  audio->Release(clip);
  audio.reset();

  // made for a device that has since opened at another rate and speaker count: made again for this one
  audio = SdlAudio::Open(&clock, nullptr, {.rate = 22050, .channels = 1, .bufferFrames = 512});
  ASSERT_TRUE(audio->hasDevice()) << SDL_GetError();
  AudioClip stale = clipMadeAhead(convert);
  audio->Prepare(stale);
  EXPECT_EQ(remakes, 1);
  EXPECT_EQ(audio->bankBytes(), 22050u * sizeof(std::int16_t));
  EXPECT_NEAR(stale.length(), 1.0, 1e-9);
  audio->Release(stale);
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

TEST(SdlAudio, MusicIsKeptOnceAndPlayedInEverySpeakerPairThroughTheHook) {
  AudioDriver dummy;
  for (const int channels : {1, 2, 6}) {
    SCOPED_TRACE(std::to_string(channels) + " channels");
    platform::FrameClock clock;
    auto audio = SdlAudio::Open(&clock, nullptr, {.rate = 48000, .channels = channels, .bufferFrames = 512});
    ASSERT_TRUE(audio->hasDevice()) << SDL_GetError();
    ASSERT_EQ(audio->channels(), channels);
    TakeTheHookOff();

    // a piece of 1000 frames whose every sample differs from its neighbours, so a slip of one shows
    constexpr std::size_t kFrames = 1000;
    std::vector<float> ramp(kFrames);
    for (std::size_t i = 0; i < kFrames; ++i) ramp[i] = -0.9f + 1.8f * static_cast<float>(i) / kFrames;
    AudioClip music("Music", ramp, 48000);
    music.music = true;
    music.remake = [&ramp](int) { return ramp; };
    audio->Prepare(music);
    EXPECT_EQ(audio->bankBytes(), kFrames * sizeof(std::int16_t)) << "one copy, whatever the speakers";
    EXPECT_NEAR(music.length(), kFrames / 48000.0, 1e-9);
    std::vector<std::int16_t> pcm(kFrames);
    SdlAudio::ToMixerPcm(ramp, 1, pcm);

    const std::size_t ch = static_cast<std::size_t>(channels);
    std::vector<std::int16_t> out;
    auto mix = [&](std::size_t frames) {
      out.assign(frames * ch, 1234);  // whatever the buffer held before
      audio->MixMusic(out.data(), out.size());
    };
    // what each speaker of frame f holds: the piece (at `from`, `volume`) in the front pair, silence elsewhere
    auto expectPiece = [&](std::size_t frames, std::size_t from, int volume, bool loops) {
      for (std::size_t f = 0; f < frames; ++f) {
        const std::size_t at = from + f;
        const int want = loops || at < kFrames ? pcm[at % kFrames] * volume / MIX_MAX_VOLUME : 0;
        for (std::size_t c = 0; c < ch; ++c) {
          ASSERT_EQ(out[f * ch + c], c < 2 ? want : 0) << "frame " << f << ", speaker " << c;
        }
      }
    };
    const int voice = audio->NewVoice();
    audio->Play(voice, music, true, 0.5f);
    EXPECT_TRUE(audio->IsPlaying(voice));
    mix(2500);  // around the loop twice and a half: no gap, no repeat where it wraps
    expectPiece(2500, 0, SdlAudio::MixerVolume(0.5f), true);
    mix(300);
    expectPiece(300, 2500, SdlAudio::MixerVolume(0.5f), true);
    audio->SetVolume(voice, 1);
    mix(100);
    expectPiece(100, 2800, MIX_MAX_VOLUME, true);

    audio->Pause(voice);
    EXPECT_FALSE(audio->IsPlaying(voice));
    mix(100);
    expectPiece(100, kFrames, 0, false);
    audio->Play(voice, music, false, 1);  // from the start again, once
    EXPECT_TRUE(audio->IsPlaying(voice));
    mix(1500);
    expectPiece(1500, 0, MIX_MAX_VOLUME, false);
    EXPECT_FALSE(audio->IsPlaying(voice)) << "over at its end";

    // a voice that played music plays an effect next, and back
    AudioClip effect("Effect", std::vector<float>(48000, 0.1f), 48000);
    audio->Prepare(effect);
    audio->Play(voice, music, true, 1);
    audio->Play(voice, effect, false, 1);
    mix(10);
    expectPiece(10, kFrames, 0, false);
    EXPECT_TRUE(audio->IsPlaying(voice));
    audio->Play(voice, music, true, 1);
    EXPECT_TRUE(audio->IsPlaying(voice));
    EXPECT_EQ(audio->PlayingCount(music), 1);
    EXPECT_EQ(audio->PlayingCount(effect), 0);

    // the device goes and comes back: the loop goes on silently, then on the new one (whose own thread may have
    // mixed some of it already: played afresh to see it whole)
    audio->OutputDeviceRemoved();
    EXPECT_TRUE(audio->IsPlaying(voice));
    audio->OutputDeviceAdded();
    ASSERT_TRUE(audio->hasDevice());
    TakeTheHookOff();
    EXPECT_TRUE(audio->IsPlaying(voice));
    audio->Play(voice, music, true, 1);
    mix(1200);
    expectPiece(1200, 0, MIX_MAX_VOLUME, true);
    audio->Stop(voice);
    EXPECT_FALSE(audio->IsPlaying(voice));
    mix(10);
    expectPiece(10, kFrames, 0, false);
    audio->Release(music);
    audio->Release(effect);
  }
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
  TakeTheHookOff();
  constexpr std::size_t kFrames = 800;
  AudioClip coming("Music", {}, 48000);
  coming.music = true;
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
  audio.MixMusic(out.data(), out.size());
  EXPECT_EQ(out, std::vector<std::int16_t>(out.size(), 0));
  // the device going and coming back meanwhile loses nothing
  audio.OutputDeviceRemoved();
  audio.OutputDeviceAdded();
  ASSERT_TRUE(audio.hasDevice());
  TakeTheHookOff();
  EXPECT_TRUE(audio.IsPlaying(voice));

  std::vector<float> ramp(kFrames);
  for (std::size_t i = 0; i < kFrames; ++i) ramp[i] = -0.5f + static_cast<float>(i) / kFrames;
  engine.CompleteClip(music, {}, audio.Converter()(ramp, 1, true), kFrames);
  EXPECT_FALSE(music->pending);
  EXPECT_EQ(audio.bankBytes(), kFrames * sizeof(std::int16_t));
  EXPECT_TRUE(audio.IsPlaying(voice));
  std::vector<std::int16_t> pcm(kFrames);
  SdlAudio::ToMixerPcm(ramp, 1, pcm);
  out.assign(2 * 1000, 0);
  audio.MixMusic(out.data(), out.size());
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
    EXPECT_EQ(c->pending, c->music);
    const std::size_t bytes = c->takeFrames() * static_cast<std::size_t>(c->takes * (c->music ? 1 : 2)) * 2;
    if (!c->music) effects += bytes;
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
    all += c->takeFrames() * static_cast<std::size_t>(c->takes * (c->music ? 1 : 2)) * 2;
  }
  EXPECT_EQ(audio.bankBytes(), all);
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
  // each clip made afresh at the rate the device opened at, in the mixer's format, and no floats left behind
  std::size_t expected = 0;
  for (const AudioClip* c : clips) {
    SCOPED_TRACE(c->name);
    EXPECT_TRUE(c->samples.empty());
    EXPECT_EQ(c->sampleRate, audio.sampleRate());
    // the lengths known beforehand are the lengths made, to within a millisecond a take
    EXPECT_NEAR(c->length(), content::SoundSeconds(c->name) / c->takes, 0.0011);
    // music once, effects in every speaker
    const int speakers = c->music ? 1 : audio.channels();
    expected += c->takeFrames() * static_cast<std::size_t>(c->takes * speakers) * sizeof(std::int16_t);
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
