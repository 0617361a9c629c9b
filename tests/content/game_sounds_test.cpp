// The game's clips made as frames go by (the browser's one thread) are the clips made on the workers before the
// first frame, and a clip played before its turn is heard as it should be.
#include "content/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/sound/sound_bank.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/null/null_audio.h"

namespace {

using content::SoundMaking;
using platform::AudioClip;

// A player that hears, so the sounds are made: it keeps a copy of each kept clip's samples as it is handed them
// (before it lets them go), the order they came in, and whether a clip was still being made when it was played.
struct HearingAudio : platform::NullAudio {
  using NullAudio::NullAudio;
  bool needsSamples() const override { return true; }
  void Prepare(AudioClip& clip) override {
    if (!clip.pending) {
      made.push_back(clip.name);
      if (!clip.stream) samples[clip.name] = clip.samples;
    }
    NullAudio::Prepare(clip);
  }
  void Play(int v, const AudioClip& clip, bool loop, float volume) override {
    if (clip.pending) playedPending.push_back(clip.name);
    NullAudio::Play(v, clip, loop, volume);
  }
  std::vector<std::string> made;  // in the order they were done
  std::map<std::string, std::vector<float>> samples;
  std::vector<std::string> playedPending;
};

struct SoundWorld {
  explicit SoundWorld(SoundMaking how) {
    auto owned = std::make_unique<HearingAudio>(&engine.time());
    audio = owned.get();
    engine.SetAudioBackend(std::move(owned));
    content::StartGameSounds(engine, how);
    clips = &content::GameClips(engine);
  }
  const AudioClip* Clip(std::string_view name) const {
    for (const AudioClip* c : *clips)
      if (c->name == name) return c;
    return nullptr;
  }
  int Pending() const {
    int n = 0;
    for (const AudioClip* c : *clips) n += c->pending;
    return n;
  }
  // frames until every clip is made; false if that takes longer than a bound no real machine comes near
  bool FramesUntilAllMade(int& frames) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (frames = 0; Pending() > 0 && std::chrono::steady_clock::now() < until; ++frames) engine.Frame(1.0 / 60);
    return Pending() == 0;
  }
  platform::AudioSource& Source() {
    platform::AudioSource* source = nullptr;
    engine.Build([&] { source = &engine.CreateObject("Speaker").AddComponent<platform::AudioSource>(); });
    return *source;
  }
  platform::Engine engine;
  HearingAudio* audio = nullptr;
  const std::vector<const AudioClip*>* clips = nullptr;
};

// A second of a streamed clip as a device would hear it.
std::vector<float> Heard(const AudioClip& clip) {
  std::vector<float> out(static_cast<std::size_t>(content::kSoundRate));
  auto stream = clip.stream(content::kSoundRate);
  if (stream) stream->Render(out);
  return out;
}

TEST(GameSounds, ClipsMadeAsFramesGoAreTheClipsMadeBeforeTheFirstFrame) {
  SoundWorld early(SoundMaking::Workers);
  SoundWorld late(SoundMaking::AsFramesGo);
  ASSERT_EQ(late.clips->size(), content::SoundNames().size());
  EXPECT_EQ(early.Pending(), 3);  // only the streamed sounds' levels come after the first frame there
  // nothing is made before the first frame is shown, nor while it is
  EXPECT_EQ(late.Pending(), static_cast<int>(late.clips->size()));
  late.engine.Frame(1.0 / 60);
  EXPECT_EQ(late.Pending(), static_cast<int>(late.clips->size()));
  EXPECT_TRUE(late.audio->made.empty());
  int frames = 0;
  ASSERT_TRUE(late.FramesUntilAllMade(frames));
  int earlyFrames = 0;
  ASSERT_TRUE(early.FramesUntilAllMade(earlyFrames));
  // the title's button sound is the first made
  ASSERT_FALSE(late.audio->made.empty());
  EXPECT_EQ(late.audio->made.front(), "touch");
  // a few at a time: spread over more than a frame
  EXPECT_GT(frames, 1);

  for (const content::SoundRecipe& r : content::SoundNames()) {
    SCOPED_TRACE(r.name);
    const AudioClip* a = early.Clip(r.name);
    const AudioClip* b = late.Clip(r.name);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->takeFrames(), a->takeFrames());
    EXPECT_EQ(b->loops, a->loops);
    EXPECT_EQ(b->music, a->music);
    EXPECT_EQ(b->maxOverlap, a->maxOverlap);
    EXPECT_EQ(b->takes, a->takes);
    if (r.streamed) {
      const std::vector<float> heard = Heard(*b);
      EXPECT_EQ(heard, Heard(*a));
      EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](float x) { return x != 0.0f; }));
    } else {
      ASSERT_EQ(late.audio->samples.count(r.name), 1u);
      const std::vector<float>& samples = late.audio->samples[r.name];
      EXPECT_FALSE(samples.empty());
      EXPECT_EQ(samples, early.audio->samples[r.name]);
    }
  }
}

TEST(GameSounds, AClipPlayedBeforeItsTurnIsHeardAsItShouldBe) {
  SoundWorld w(SoundMaking::AsFramesGo);
  platform::AudioSource& effect = w.Source();
  platform::AudioSource& music = w.Source();

  // an effect is made there and then: it sounds at once, whole
  effect.clip = w.Clip("Hit");
  effect.Play();
  EXPECT_FALSE(w.Clip("Hit")->pending);
  EXPECT_TRUE(effect.isPlaying());
  EXPECT_EQ(w.audio->samples["Hit"], content::SynthesizeSound("Hit", content::kSoundRate));
  // a hum that repeats, played from its clip's own loop flag
  effect.clip = w.Clip("UFO");
  effect.Play();
  EXPECT_EQ(w.audio->samples["UFO"], content::SynthesizeSound("UFO", content::kSoundRate));

  // the music plays silently, keeping time, and its level is found before anything else is made
  music.clip = w.Clip("Title_BGM");
  music.loop = true;
  music.Play();
  EXPECT_TRUE(w.Clip("Title_BGM")->pending);
  EXPECT_TRUE(music.isPlaying());
  // asked for while the title's music is being found: it comes right after it
  w.engine.Frame(1.0 / 60);
  w.engine.Frame(1.0 / 60);
  const platform::AudioClip* game = w.Clip("Game_BGM");
  ASSERT_TRUE(game->pending);
  music.clip = game;
  music.Play();
  int frames = 0;
  ASSERT_TRUE(w.FramesUntilAllMade(frames));
  const std::vector<std::string> first(w.audio->made.begin(), w.audio->made.begin() + 4);
  EXPECT_EQ(first, (std::vector<std::string>{"Hit", "UFO", "Title_BGM", "Game_BGM"}));
  EXPECT_EQ(w.audio->playedPending, (std::vector<std::string>{"Title_BGM", "Game_BGM"}));
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(Heard(*w.Clip("Title_BGM")),
            Heard(*SoundWorld(SoundMaking::Workers).Clip("Title_BGM")));
}

}  // namespace
