#include "content/game_content.h"

#include "content/art/art.h"
#include "content/game_scene.h"
#include "content/sound/sound_bank.h"

namespace content {

namespace {
struct ClipCache {
  std::vector<const platform::AudioClip*> clips;
};
constexpr int kSampleRate = 48000;
}  // namespace

const std::vector<const platform::AudioClip*>& GameClips(platform::Engine& engine) {
  auto& cache = engine.ClassState<ClipCache>();
  if (cache.clips.empty())
    for (const SoundRecipe& r : SoundNames())
      cache.clips.push_back(engine.AddClip(platform::AudioClip{r.name, SynthesizeSound(r.name, kSampleRate), kSampleRate}));
  return cache.clips;
}

void RegisterGame(platform::Engine& engine, const Settings& settings) {
  engine.assets().SetSvgSource([](std::string_view name) { return ArtSvg(name); });
  // the clips are synthesized when the first scene is built, after the window is up
  engine.RegisterScene("GameScene", [settings](platform::Engine& e) { BuildGameScene(e, settings); });
}

std::vector<std::string> SceneNames() { return {"GameScene"}; }

}  // namespace content
