/*
 * Drives the game's AudioManager inside a small engine world with silent clips and checks what it
 * plays, stops, fades, saves and refuses. Most tests build an AudioWorld, call the manager, step
 * time forward and then look at two things: the audio sources themselves and the text of the
 * trace, where each start leaves a sound event. Clip lengths matter, because a source becomes free
 * for another effect only once its clip has ended or it was stopped or paused. Music, effects and
 * ambience have separate sources and follow different clocks and volumes.
 */
#include <gtest/gtest.h>

#include <functional>

#include <map>
#include <stdexcept>

#include "audio/audio_manager.h"
#include "core/records.h"
#include "platform/view.h"
#include "support/world.h"

using game::AudioManager;
using platform::AudioClip;

namespace {

// clips of a tenth of a second, music of ten seconds
const AudioClip* Clip(platform::Engine& e, const char* name, double seconds = 0.1) {
  // The samples are all zero; only their number counts. A tenth of a second at 48000 a second is
  // 4800 samples.
  return e.AddClip(AudioClip{name, std::vector<float>(static_cast<size_t>(48000 * seconds), 0.f), 48000});
}

// A world with one manager in it. An empty list means the default clips, so a test that needs a
// special clip passes its own list, which then replaces the defaults entirely.
struct AudioWorld {
  testing_support::World w;
  AudioManager* am = nullptr;

  explicit AudioWorld(std::vector<const AudioClip*> bgm = {}, std::vector<const AudioClip*> se = {}) {
    auto& e = w.engine;
    if (bgm.empty()) bgm = {Clip(e, "Game_BGM", 10), Clip(e, "Title_BGM", 10)};
    if (se.empty())
      se = {Clip(e, "Shot"), Clip(e, "Hit"), Clip(e, "UFO"), Clip(e, "UFO02"), Clip(e, "UFOHit"), Clip(e, "Siren")};
    e.Build([&] {
      am = &e.CreateObject("AudioManager").AddComponent<AudioManager>();
      am->BGMList = bgm;
      am->SEList = se;
    });
  }
  // Counts starts by searching the trace text, so it depends on "event" and "name" standing next
  // to each other in that order. The closing quote in the key keeps "UFO" from also counting
  // "UFO02".
  int Started(std::string_view name) const {
    int n = 0;
    size_t at = 0;
    const std::string key = "\"event\":\"sound\",\"name\":\"" + std::string(name) + "\"";
    while ((at = w.trace.find(key, at)) != std::string::npos) {
      ++n;
      at += key.size();
    }
    return n;
  }
  // Looks at the effect sources only, not at music or ambience. Both conditions are needed,
  // because a stopped source keeps its clip.
  bool Playing(std::string_view name) const {
    for (auto& s : am->seSources)
      if (s->clip && s->clip->name == name && s->isPlaying()) return true;
    return false;
  }
};

TEST(AudioManager, TheSameMusicGoesOnAndStartsAfreshOnlyAfterStopBGM) {
  AudioWorld a;
  a.am->PlayBGM("Game_BGM");
  a.w.StepSeconds(0.5);
  // Asking for the music that already plays must not start it over, so the trace still holds one
  // start.
  a.am->PlayBGM("Game_BGM");
  EXPECT_EQ(a.Started("Game_BGM"), 1);
  EXPECT_TRUE(a.am->bgmSource->isPlaying());
  EXPECT_TRUE(a.am->bgmSource->loop);
  EXPECT_TRUE(a.w.TraceHas("\"kind\":\"bgm\""));

  a.am->PlayBGM("Title_BGM");
  EXPECT_EQ(a.am->bgmSource->clip->name, "Title_BGM");
  // Stopping also clears the clip. That is why the next request for the same name counts as new
  // music and gives Title_BGM its second start.
  a.am->StopBGM();
  EXPECT_FALSE(a.am->bgmSource->isPlaying());
  EXPECT_EQ(a.am->bgmSource->clip, nullptr);
  a.am->PlayBGM("Title_BGM");
  EXPECT_EQ(a.Started("Title_BGM"), 2);
}

TEST(AudioManager, TheFirstCopyKeepsPlayingAcrossSceneLoads) {
  testing_support::World w;
  auto& e = w.engine;
  // Thirty seconds, so the music cannot end by itself during the test and a stopped source would
  // mean a real stop.
  auto* music = Clip(e, "Game_BGM", 30);
  auto* other = Clip(e, "Game_BGM", 30);  // the later scene's own clip of that name
  std::map<std::string, platform::GameObject*> holder;
  for (const char* scene : {"A", "B"}) {
    const AudioClip* clip = std::string(scene) == "A" ? music : other;
    // scene and clip are copied into the lambda because it runs later, in LoadScene, when the loop
    // variables are gone. holder is taken by reference so that the test sees what is stored.
    e.RegisterScene(scene, [&holder, scene, clip](platform::Engine& en) {
      auto& o = en.CreateObject("AudioManager");
      o.AddComponent<AudioManager>().BGMList = {clip};
      holder[scene] = &o;
      en.CreateObject("Music").AddComponent<game::StartBgm>().BGMname = "Game_BGM";
    });
  }
  e.LoadScene("A");
  w.Step(30);
  e.LoadScene("B");
  w.Step(30);
  // This pointer is still good after scene B has loaded only because the first manager's object
  // outlives its scene.
  auto* kept = holder["A"]->GetComponent<AudioManager>();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(e.FindObjectOfType<AudioManager>(), kept);
  EXPECT_EQ(holder["B"]->GetComponent<AudioManager>(), nullptr) << "the later copy removed itself, its object stays";
  // Both clips have the same name, so the pointers are compared to see that the first scene's clip
  // is still the one playing.
  EXPECT_EQ(kept->bgmSource->clip, music);
  EXPECT_TRUE(kept->bgmSource->isPlaying());
  size_t starts = 0, at = 0;
  while ((at = w.trace.find("\"kind\":\"bgm\"", at)) != std::string::npos) {
    ++starts;
    ++at;
  }
  EXPECT_EQ(starts, 1u) << "no restart when the next scene asks for the same music";
  EXPECT_TRUE(w.errors.empty());
}

TEST(AudioManager, TenEffectsFillThePoolAndAFinishedOneIsReused) {
  AudioWorld a;
  // No time passes between these calls, so no clip ends and each call needs a source of its own.
  for (int i = 0; i < 10; ++i) a.am->PlaySE("Shot");
  EXPECT_EQ(a.am->seSources.size(), 10u);
  a.am->PlaySE("Hit");
  EXPECT_EQ(a.am->seSources.size(), 10u);
  // With all ten busy the new effect is dropped: no sound event, no eleventh source and no
  // exception, just a line in the info log.
  EXPECT_EQ(a.Started("Hit"), 0);
  ASSERT_FALSE(a.w.infos.empty());
  EXPECT_EQ(a.w.infos.back(), "SE AudioSource is full");
  for (auto& s : a.am->seSources) EXPECT_EQ(s->clip->name, "Shot") << "no effect is cut off";

  a.w.StepSeconds(0.2);  // the shots have finished
  a.am->PlaySE("Hit");
  EXPECT_EQ(a.am->seSources.size(), 10u);
  // The free sources are searched from the front, so the first one takes the new clip.
  EXPECT_EQ(a.am->seSources[0]->clip->name, "Hit");
  EXPECT_TRUE(a.am->seSources[0]->isPlaying());
  EXPECT_FALSE(a.am->seSources[0]->loop);
}

TEST(AudioManager, PausedEffectsNeverResumeAndTheFirstIsReused) {
  AudioWorld a;
  a.am->PlaySE("Shot");
  a.am->PlaySE("UFO");
  a.am->PlaySE("Siren");
  // A paused source counts as not playing, so the next effect takes the first one instead of
  // making a fourth.
  a.am->PoseALLSE();
  a.am->PlaySE("Hit");
  ASSERT_EQ(a.am->seSources.size(), 3u);
  EXPECT_EQ(a.am->seSources[0]->clip->name, "Hit");
  EXPECT_TRUE(a.am->seSources[0]->isPlaying());
  // The other two must stay silent as frames go by, since nothing resumes a paused effect.
  a.w.Step(3);
  EXPECT_FALSE(a.am->seSources[1]->isPlaying());
  EXPECT_FALSE(a.am->seSources[2]->isPlaying());
}

TEST(AudioManager, VolumesAreSavedAndASourceMadeLaterReadsTheSavedOne) {
  AudioWorld a;
  a.am->PlaySE("Shot");
  // The first argument is the music's volume and the second the effects'. Both reach the existing
  // sources at once and are also saved.
  a.am->ChangeVolume(0, 0);
  EXPECT_EQ(a.am->bgmSource->volume(), 0);
  EXPECT_EQ(a.am->seSources[0]->volume(), 0);
  // The fallback of -1 tells a saved 0 from nothing saved.
  EXPECT_EQ(a.w.engine.store().GetFloat(game::records::BGM_VOLUME_KEY, -1), 0);
  EXPECT_EQ(a.w.engine.store().GetFloat(game::records::SE_VOLUME_KEY, -1), 0);
  a.am->PlaySE("Hit");  // the first source still plays: a new one is made
  ASSERT_EQ(a.am->seSources.size(), 2u);
  EXPECT_EQ(a.am->seSources[1]->volume(), 0);

  // a manager made later starts its music at the saved volume, full when none is saved
  for (bool saved : {true, false}) {
    // A new world on each pass, so the second one has an empty store and must fall back to full
    // volume.
    testing_support::World w;
    if (saved) w.engine.store().SetFloat(game::records::BGM_VOLUME_KEY, 0);
    AudioManager* am = nullptr;
    w.engine.Build([&] { am = &w.engine.CreateObject("AudioManager").AddComponent<AudioManager>(); });
    EXPECT_EQ(am->bgmSource->volume(), saved ? 0 : 1);
  }
}

TEST(AudioManager, StopSEStopsOnlyThatExactName) {
  AudioWorld a;
  a.am->PlaySE("UFO");
  a.am->PlaySE("UFO02");
  // A second copy of the same effect, so that StopSE has to stop each source with that name and
  // not just the first.
  a.am->PlaySE("UFO");
  // A name that matches nothing is simply ignored here, where PlaySE would throw.
  a.am->StopSE("ufo02");
  EXPECT_TRUE(a.Playing("UFO02")) << "names compare case-sensitively";
  a.am->StopSE("UFO");
  EXPECT_FALSE(a.Playing("UFO"));
  EXPECT_TRUE(a.Playing("UFO02"));
  EXPECT_EQ(a.am->seSources[0]->clip->name, "UFO") << "a stopped source keeps its clip";
  a.am->StopALLSE();
  EXPECT_FALSE(a.Playing("UFO02"));
}

TEST(AudioManager, BGMFadeOutLowersOverASecondOfGameTimeThenRestoresTheVolume) {
  {
    AudioWorld a;
    a.am->PlayBGM("Game_BGM");
    a.am->BGMFadeOut();
    // The fade takes one second from full volume, so half of it is left after 0.5.
    a.w.StepSeconds(0.5);
    EXPECT_NEAR(a.am->bgmSource->volume(), 0.5f, 0.03f);
    a.w.engine.time().setTimeScale(0);  // a pause holds the fade
    a.w.StepSeconds(2);
    EXPECT_NEAR(a.am->bgmSource->volume(), 0.5f, 0.03f);
    EXPECT_TRUE(a.am->bgmSource->isPlaying());
    a.w.engine.time().setTimeScale(1);
    // Only game time counts: 0.5 before the pause and 0.6 now make 1.1, past the end of the fade.
    // The two seconds at time scale 0 add nothing.
    a.w.StepSeconds(0.6);
    EXPECT_FALSE(a.am->bgmSource->isPlaying());
    EXPECT_EQ(a.am->bgmSource->clip, nullptr);
    EXPECT_EQ(a.am->bgmSource->volume(), 1) << "the next music plays at the saved level";
  }
  {
    AudioWorld a;
    a.am->ChangeVolume(0, 1);
    a.am->PlayBGM("Game_BGM");
    // No step follows, so the stop has to happen inside this very call. The volume stays at the
    // saved 0.
    a.am->BGMFadeOut();
    EXPECT_FALSE(a.am->bgmSource->isPlaying()) << "at volume 0 it stops at once";
    EXPECT_EQ(a.am->bgmSource->volume(), 0);
  }
}

TEST(AudioManager, OfClipsSharingANameTheFirstWins) {
  testing_support::World w;
  // The lengths differ but the names do not, so the test compares pointers to see which clip was
  // taken.
  auto* first = Clip(w.engine, "Shot", 0.1);
  auto* second = Clip(w.engine, "Shot", 0.5);
  auto* m1 = Clip(w.engine, "Game_BGM", 5);
  auto* m2 = Clip(w.engine, "Game_BGM", 9);
  AudioManager* am = nullptr;
  w.engine.Build([&] {
    am = &w.engine.CreateObject("AudioManager").AddComponent<AudioManager>();
    am->SEList = {first, second};
    am->BGMList = {m1, m2};
  });
  am->PlaySE("Shot");
  EXPECT_EQ(am->seSources[0]->clip, first);
  am->PlayBGM("Game_BGM");
  EXPECT_EQ(am->bgmSource->clip, m1);
  EXPECT_TRUE(w.errors.empty());
}

// Asks for a sound in each frame, unless its name is empty, and counts how often Update got to its
// end. The count comes after the request, so an exception from PlaySE leaves it unchanged.
class Caller : public platform::Behaviour {
  QB_BEHAVIOUR(Caller)
 public:
  std::string name;
  int reached = 0;
  void Update() override {
    if (!name.empty()) AudioManager::Instance(engine())->PlaySE(name);
    ++reached;
  }
};

// Called directly, the manager throws invalid_argument to the test. Called from a behaviour's
// Update, the same exception is caught by the engine, logged, and the frame goes on.
TEST(AudioManager, AnUnknownNameEndsOnlyTheHandlerThatAskedForIt) {
  AudioWorld a;
  // the message names what was asked for, even an empty name, and the argument
  const std::pair<std::function<void()>, const char*> asks[] = {
      {[&] { a.am->PlaySE("Nope"); }, "\"Nope\" not found (seName)"},
      {[&] { a.am->PlaySE(""); }, "\"\" not found (seName)"},
      {[&] { a.am->PlayBGM("Title BGM"); }, "\"Title BGM\" not found (bgmName)"},
  };
  for (auto& [ask, message] : asks) {
    try {
      ask();
      ADD_FAILURE() << "no error for " << message;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }

  Caller* asking = nullptr;
  Caller* next = nullptr;
  a.w.ExpectErrors("\"Nope\" not found (seName)");
  a.w.engine.Build([&] {
    asking = &a.w.engine.CreateObject("Asking").AddComponent<Caller>();
    asking->name = "Nope";
    // Its name stays empty, so it plays nothing and just shows that both frames reached it.
    next = &a.w.engine.CreateObject("Next").AddComponent<Caller>();
  });
  a.w.Step(2);
  EXPECT_EQ(asking->reached, 0) << "the rest of the handler is skipped";
  EXPECT_EQ(next->reached, 2) << "the next behaviour still runs";
  EXPECT_TRUE(a.w.ErrorsHave("\"Nope\" not found (seName)"));
  // The name is looked up before a source is made, so neither the direct calls nor the two frames
  // left one behind.
  EXPECT_TRUE(a.am->seSources.empty()) << "nothing played";
}

// The sea and wind fade in over a second of real time (a paused game does not hold them) to the effects' volume, go on
// for as long as they are wanted, and fade out over half a second when play starts; asking twice changes nothing.
TEST(AudioManager, TheAmbienceFadesInUnderTheQuietScreensAndOutWhenAsked) {
  // Clips must be in an engine before the AudioWorld can be given them, so they come from this
  // separate world. It is declared first and so destroyed last, after the manager that points at
  // them.
  testing_support::World w;
  auto& e = w.engine;
  AudioClip sea{"ambience", std::vector<float>(48000, 0.f), 48000};
  sea.loops = true;
  AudioWorld a({Clip(e, "Game_BGM", 10)}, {e.AddClip(std::move(sea)), Clip(e, "Shot")});
  a.am->ChangeVolume(1, 0.8f);
  EXPECT_FALSE(a.am->ambienceSource->isPlaying());
  a.am->PlayAmbience();
  // The time scale stays 0 from here on, so each fade below has to run on real time.
  a.w.engine.time().setTimeScale(0);
  a.w.StepSeconds(0.5);
  EXPECT_TRUE(a.am->ambienceSource->isPlaying());
  // The volume climbs by 1 a second and stops at the effects' volume. After half a second it is
  // 0.5, not half of 0.8, and it would reach 0.8 after 0.8 seconds.
  EXPECT_NEAR(a.am->ambienceSource->volume(), 0.5f, 0.03f);
  // If this call began the fade anew, the volume would be about 0.5 after the next half second
  // instead of 0.8.
  a.am->PlayAmbience();  // again: it goes on from where it is
  a.w.StepSeconds(0.5);
  EXPECT_NEAR(a.am->ambienceSource->volume(), 0.8f, 0.001f) << "at the effects' volume";
  // Three times the length of the one-second clip, so only a loop can still be playing.
  a.w.StepSeconds(3);
  EXPECT_TRUE(a.am->ambienceSource->isPlaying()) << "it loops";
  a.am->StopALLSE();
  EXPECT_TRUE(a.am->ambienceSource->isPlaying()) << "not an effect that stops with the others";
  a.am->StopAmbience();
  a.w.StepSeconds(0.2);
  EXPECT_TRUE(a.am->ambienceSource->isPlaying());
  // With the 0.2 before, 0.55 seconds have passed, just more than the half second the fade takes.
  a.w.StepSeconds(0.35);
  EXPECT_FALSE(a.am->ambienceSource->isPlaying());
  a.am->StopAmbience();  // nothing to stop
  EXPECT_FALSE(a.am->ambienceSource->isPlaying());
}

// An effect is put a little to the side where it happens: at the view's edge (or past it) 0.3 of the way to one
// speaker, in the middle in both; a source used again for a sound without a place is back in the middle.
TEST(AudioManager, EffectsArePannedALittleByWhereTheyHappen) {
  AudioWorld a;
  // Half the width of the default camera frame, the distance from the middle at which the pan
  // reaches its limit.
  const float edge = platform::CameraFrame{}.halfW;
  struct Case {
    float x, pan;
  };
  // The pan is x / edge held between -1 and 1, times 0.3: half way out gives 0.15, and five widths
  // to the left still gives -0.3.
  for (const Case c : {Case{0, 0}, Case{edge, 0.3f}, Case{-edge, -0.3f}, Case{edge / 2, 0.15f}, Case{-5 * edge, -0.3f}})
    EXPECT_NEAR(AudioManager::PanOf(c.x), c.pan, 1e-6f) << "at x " << c.x;
  a.am->PlaySEAt("Shot", -edge);
  ASSERT_EQ(a.am->seSources.size(), 1u);
  EXPECT_NEAR(a.am->seSources[0]->pan(), -0.3f, 1e-6f);
  a.w.StepSeconds(0.2);  // over: the source is free again
  a.am->PlaySE("Hit");
  // Still one source, so the effect without a place really reused the panned one and had to set
  // its pan back to 0.
  ASSERT_EQ(a.am->seSources.size(), 1u);
  EXPECT_EQ(a.am->seSources[0]->pan(), 0.0f);
}

}  // namespace

// Both rules belong to the clip and not to the call: loops keeps a sound going until StopSE, and
// maxOverlap limits how many copies sound at once.
TEST(AudioManager, AHumLoopsUntilStoppedAndASoundPlaysOnlyAsOftenAsItsClipAllows) {
  testing_support::World w;
  auto& e = w.engine;
  AudioClip hum("UFO", std::vector<float>(4800, 0.f));  // a tenth of a second, repeating
  hum.loops = true;
  AudioClip burst("se_fireworks", std::vector<float>(24000, 0.f));  // half a second
  burst.maxOverlap = 2;
  const AudioClip* humClip = e.AddClip(std::move(hum));
  const AudioClip* burstClip = e.AddClip(std::move(burst));
  // The lists replace the defaults, so UFO here is the looping clip and not the short one
  // AudioWorld would add.
  AudioWorld a({Clip(e, "Game_BGM", 10)}, {humClip, burstClip});

  a.am->PlaySE("UFO");
  a.w.StepSeconds(2);
  EXPECT_TRUE(a.Playing("UFO")) << "twenty times its length and still humming";
  a.am->StopSE("UFO");
  EXPECT_FALSE(a.Playing("UFO"));

  for (int i = 0; i < 4; ++i) a.am->PlaySE("se_fireworks");
  int sounding = 0;
  // The comparison yields true or false, which adds 1 or 0.
  for (auto& s : a.am->seSources) sounding += s->clip == burstClip && s->isPlaying();
  EXPECT_EQ(sounding, 2) << "the third and fourth burst are dropped";
  // A dropped burst leaves no sound event either, so the trace agrees with the sources.
  EXPECT_EQ(a.Started("se_fireworks"), 2);
  // The bursts last half a second, so after 0.6 neither counts towards the limit and the next one
  // starts.
  a.w.StepSeconds(0.6);  // both over: room again
  a.am->PlaySE("se_fireworks");
  EXPECT_EQ(a.Started("se_fireworks"), 3);
}
