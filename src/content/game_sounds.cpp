#include "content/game_sounds.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <future>
#include <memory>

#include "content/sound/sound_bank.h"
#include "core/sound_names.h"
#include "platform/memory.h"
#include "platform/worker.h"

namespace content {

namespace {
// The sounds are made while the window and renderer start up, at the rate the device
// opened at: each clip is a pure function of its name and rate, so making them side
// by side changes nothing they contain.
struct MadeClip {
  std::vector<float> samples;  // only for a backend that takes floats
  std::unique_ptr<platform::ClipSound> sound;
  std::size_t takeFrames = 0;
};

// A streamed sound's gain, found by playing it through once (on the music line), then read by every stream made of it.
// Without a device nothing was found: the first stream finds it then.
struct StreamLevel {
  const char* name;
  std::atomic<float> gain{0.0f};
  float Gain() {
    if (gain.load() == 0.0f) gain = StreamGain(name, kSoundRate);
    return gain.load();
  }
};

// The synthesizer's streams as the platform plays them.
class SoundStream : public platform::ClipStream {
 public:
  explicit SoundStream(std::unique_ptr<synth::Stream> s) : stream_(std::move(s)) {}
  void Render(std::span<float> out) override { stream_->Render(out); }

 private:
  std::unique_ptr<synth::Stream> stream_;
};

// What a clip is besides its samples, and how a device that appears later, or opens at
// another rate, gets it made afresh: a streamed sound plays by its level (given for
// those), an effect is synthesized again.
void Describe(platform::AudioClip& clip, const SoundRecipe& r, std::shared_ptr<StreamLevel> level) {
  if (r.streamed) {
    clip.stream = [level = std::move(level)](int at) -> std::unique_ptr<platform::ClipStream> {
      return std::make_unique<SoundStream>(StreamSound(level->name, at, level->Gain()));
    };
  } else {
    clip.remake = [name = r.name](int at) { return SynthesizeSound(name, at); };
  }
  clip.loops = r.loops;
  clip.music = r.music;
  clip.maxOverlap = r.maxOverlap;
  clip.takes = r.takes;
}

// The streamed sounds' gains, found one after another by one job (each is played through
// once, a piece at a time; nothing of it is kept). Each is handed over as soon as it is done.
struct MusicLine {
  std::vector<const SoundRecipe*> loops;
  std::vector<std::shared_ptr<StreamLevel>> levels;
  std::vector<std::promise<MadeClip>> made;
  std::atomic<bool> stop{false};  // the engine is going: the loops not begun are not made
};

// A clip still to be made as frames go by: an effect, or a streamed sound's level being found.
struct DueClip {
  std::size_t recipe;
  std::unique_ptr<StreamGainSearch> search;  // begun once it is a streamed sound's turn
};

struct ClipCache {
  ~ClipCache() {
    if (line) line->stop = true;
  }
  bool started = false;
  SoundMaking how = SoundMaking::Workers;
  int rate = 0;
  std::vector<platform::Work<MadeClip>> pending;  // by recipe; none for the music
  std::vector<const platform::AudioClip*> clips;
  std::shared_ptr<MusicLine> line;
  std::vector<std::future<MadeClip>> loops;  // the line's, in its order
  std::vector<std::shared_ptr<StreamLevel>> levels;  // the line's, in its order
  platform::Work<void> music;
  // the music loops, added before they are made and given their sound as each is done
  std::vector<std::pair<const platform::AudioClip*, std::future<MadeClip>>> arriving;
  // made as frames go by: what is still to make, next first, and each streamed sound's level by recipe
  std::vector<DueClip> due;
  std::vector<std::shared_ptr<StreamLevel>> spreadLevels;
  bool firstFrameShown = false;
};

MadeClip MakeClip(const SoundRecipe& r, int rate, const platform::ClipConverter& convert) {
  MadeClip made;
  if (r.streamed) {
    made.takeFrames = static_cast<std::size_t>(std::lround(SoundSeconds(r.name) * rate));
    return made;
  }
  made.samples = SynthesizeSound(r.name, rate);
  made.takeFrames = made.samples.size() / static_cast<std::size_t>(r.takes);
  if (convert) {
    made.sound = convert(made.samples, r.takes, r.music);
    std::vector<float>().swap(made.samples);
    // a loop's floats are megabytes the allocator would keep resident for nobody
    if (r.music) platform::ReturnFreeMemory();
  }
  return made;
}

// Only for a player that hears them: one that only keeps time needs the lengths alone,
// and a run without a device then holds no sound at all, not even for a moment. Each
// clip goes into the backend's format on its worker as soon as it is made. The effects
// are queued first, the line of music loops after them: nobody waits for the loops;
// they are heard a few buffers after they are first played.
void StartSynthesis(platform::Engine& engine, ClipCache& cache, SoundMaking how) {
  if (cache.started || !cache.clips.empty() || !engine.audio().needsSamples()) return;
  cache.started = true;
  cache.how = how;
  if (how == SoundMaking::AsFramesGo) return;  // nothing before the first frame
  // kept clips are made at the synthesizer's own rate; the backend converts them as they play
  const int rate = cache.rate = kSoundRate;
  const platform::ClipConverter convert = engine.audio().Converter();
  auto line = cache.line = std::make_shared<MusicLine>();
  for (const SoundRecipe& r : SoundNames()) {
    if (r.streamed) {
      line->loops.push_back(&r);
      cache.pending.emplace_back();
      continue;
    }
    cache.pending.push_back(platform::StartWork([&r, rate, convert] { return MakeClip(r, rate, convert); }));
  }
  line->made.resize(line->loops.size());
  for (auto& m : line->made) cache.loops.push_back(m.get_future());
  for (const SoundRecipe* r : line->loops) {
    line->levels.push_back(std::make_shared<StreamLevel>());
    line->levels.back()->name = r->name;
  }
  cache.levels = line->levels;
  cache.music = platform::StartWork([line, rate, convert] {
    for (size_t k = 0; k < line->loops.size() && !line->stop; ++k) {
      try {
        line->levels[k]->Gain();
        line->made[k].set_value(MakeClip(*line->loops[k], rate, convert));
      } catch (...) {
        line->made[k].set_exception(std::current_exception());
      }
    }
  });
}

// Hands each loop that is done to the engine; at the end of every frame until none is left.
void DeliverMusic(platform::Engine& engine, ClipCache& cache) {
  // without a worker the line is made here, when it is first due
  if (cache.music.valid() && cache.music.ready()) cache.music.get();
  for (auto it = cache.arriving.begin(); it != cache.arriving.end();) {
    if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    MadeClip made = it->second.get();
    engine.CompleteClip(it->first, std::move(made.samples), std::move(made.sound), made.takeFrames);
    it = cache.arriving.erase(it);
  }
}

std::size_t TakeFramesOf(const SoundRecipe& r, int rate) {
  return static_cast<std::size_t>(std::lround(SoundSeconds(r.name) * rate)) / static_cast<std::size_t>(r.takes);
}

// ---- as frames go by ----
// Without workers every clip would be made on the one thread before the title could show (half a second on a
// busy machine). So each is added still being made, and the first frame is shown with none of them. After it,
// each frame's end gives a small share of the frame to making them, the title's button sound first, then in the
// table's order. A clip played before its turn goes ahead: an effect is made there and then, so it sounds at once;
// a streamed sound (the music, the sea), whose level takes a whole round of it to find, plays silently while that
// round is played through next, a piece at a time, and is heard from its start once it is done.
constexpr auto kShareOfAFrame = std::chrono::microseconds(3000);

void MakeEffectNow(platform::Engine& engine, ClipCache& cache, std::size_t recipe) {
  const SoundRecipe& r = SoundNames()[recipe];
  // the converter of the device there is now: one opened since gets the clip made afresh for it anyway
  MadeClip made = MakeClip(r, kSoundRate, engine.audio().Converter());
  engine.CompleteClip(cache.clips[recipe], std::move(made.samples), std::move(made.sound), made.takeFrames);
}

// Plays a little more of a streamed sound's round; true once its level is found and the clip is done.
bool FindLevel(platform::Engine& engine, ClipCache& cache, DueClip& due) {
  const SoundRecipe& r = SoundNames()[due.recipe];
  if (!due.search) due.search = std::make_unique<StreamGainSearch>(r.name, kSoundRate);
  if (!due.search->Step(1)) return false;
  cache.spreadLevels[due.recipe]->gain = due.search->gain();
  const platform::AudioClip* clip = cache.clips[due.recipe];
  engine.CompleteClip(clip, {}, nullptr, clip->frames);
  return true;
}

void MakeSomeClips(platform::Engine& engine, ClipCache& cache) {
  if (cache.due.empty()) return;
  if (!cache.firstFrameShown) {
    cache.firstFrameShown = true;  // its picture goes to the screen as soon as this returns
    return;
  }
  const auto until = std::chrono::steady_clock::now() + kShareOfAFrame;
  do {
    DueClip& next = cache.due.front();
    if (SoundNames()[next.recipe].streamed) {
      if (!FindLevel(engine, cache, next)) continue;
    } else {
      MakeEffectNow(engine, cache, next.recipe);
    }
    cache.due.erase(cache.due.begin());
  } while (!cache.due.empty() && std::chrono::steady_clock::now() < until);
}

void PlayedBeforeMade(platform::Engine& engine, ClipCache& cache, const platform::AudioClip& clip) {
  auto it = std::find_if(cache.due.begin(), cache.due.end(),
                         [&](const DueClip& d) { return cache.clips[d.recipe] == &clip; });
  if (it == cache.due.end()) return;
  if (!SoundNames()[it->recipe].streamed) {
    const std::size_t recipe = it->recipe;
    cache.due.erase(it);
    MakeEffectNow(engine, cache, recipe);
    return;
  }
  // the one whose round is being played through goes on; this one is next
  auto to = cache.due.begin();
  if (to != it && to->search) ++to;
  if (to < it) std::rotate(to, it, it + 1);
}

void AddClipsAsFramesGo(platform::Engine& engine, ClipCache& cache) {
  auto names = SoundNames();
  cache.spreadLevels.resize(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const SoundRecipe& r = names[i];
    platform::AudioClip clip(r.name, {}, kSoundRate);
    clip.pending = true;
    if (r.streamed) {
      // a silent stand-in keeps time by it until the level is found
      clip.frames = TakeFramesOf(r, kSoundRate);
      cache.spreadLevels[i] = std::make_shared<StreamLevel>();
      cache.spreadLevels[i]->name = r.name;
    }
    Describe(clip, r, cache.spreadLevels[i]);
    cache.clips.push_back(engine.AddClip(std::move(clip)));
    cache.due.push_back({i, nullptr});
  }
  // the title's buttons answer with it
  auto touch = std::find_if(cache.due.begin(), cache.due.end(),
                            [&](const DueClip& d) { return std::string_view(names[d.recipe].name) == game::sound::TOUCH; });
  if (touch != cache.due.end()) std::rotate(cache.due.begin(), touch, touch + 1);
  engine.AddFrameEndListener([&engine, &cache] { MakeSomeClips(engine, cache); });
  engine.OnPendingClipPlayed(
      [&engine, &cache](const platform::AudioClip& clip) { PlayedBeforeMade(engine, cache, clip); });
}

SoundMaking MakingForThisProcess() {
  return platform::WorkerThreads() > 0 ? SoundMaking::Workers : SoundMaking::AsFramesGo;
}
}  // namespace

const std::vector<const platform::AudioClip*>& GameClips(platform::Engine& engine) {
  auto& cache = engine.ClassState<ClipCache>();
  if (cache.clips.empty()) {
    StartSynthesis(engine, cache, MakingForThisProcess());
    if (cache.started && cache.how == SoundMaking::AsFramesGo) {
      AddClipsAsFramesGo(engine, cache);
      return cache.clips;
    }
    const bool lengthsOnly = !cache.started;
    const int rate = kSoundRate;
    auto names = SoundNames();
    size_t music = 0;  // the next loop of the line
    for (size_t i = 0; i < names.size(); ++i) {
      const SoundRecipe& r = names[i];
      platform::AudioClip clip(r.name, {}, rate);
      const bool arrivesLater = !lengthsOnly && r.streamed;
      if (lengthsOnly || arrivesLater) {
        clip.frames = TakeFramesOf(r, rate);
        clip.pending = arrivesLater;
      } else {
        MadeClip made = cache.pending[i].get();
        clip.samples = std::move(made.samples);
        clip.sound = std::move(made.sound);
        clip.frames = made.takeFrames;
      }
      std::shared_ptr<StreamLevel> level;
      if (arrivesLater) {
        level = cache.levels[music];
      } else if (r.streamed) {
        level = std::make_shared<StreamLevel>();
        level->name = r.name;
      }
      Describe(clip, r, std::move(level));
      cache.clips.push_back(engine.AddClip(std::move(clip)));
      if (arrivesLater) cache.arriving.emplace_back(cache.clips.back(), std::move(cache.loops[music++]));
    }
    cache.pending.clear();
    cache.loops.clear();
    cache.levels.clear();
    if (!cache.arriving.empty()) engine.AddFrameEndListener([&engine, &cache] { DeliverMusic(engine, cache); });
  }
  return cache.clips;
}

void StartGameSounds(platform::Engine& engine) { StartGameSounds(engine, MakingForThisProcess()); }

void StartGameSounds(platform::Engine& engine, SoundMaking how) {
  StartSynthesis(engine, engine.ClassState<ClipCache>(), how);
}

}  // namespace content
