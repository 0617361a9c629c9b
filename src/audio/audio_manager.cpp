#include "audio/audio_manager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/view.h"

#include "core/records.h"

#include "platform/audio.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/time.h"

namespace game {

namespace {

// Missing volume keys mean full volume: a first launch is not silent.
constexpr float kDefaultVolume = 1.0f;
constexpr const char* kCategorySE = "se";
constexpr const char* kCategoryBGM = "bgm";

// The first clip of a name stays; a later one of the same name is ignored on purpose.
void AddClips(const std::vector<const platform::AudioClip*>& list,
              std::map<std::string, const platform::AudioClip*, std::less<>>& dict) {
  for (const platform::AudioClip* clip : list)
    if (clip) dict.emplace(clip->name, clip);
}

// The name asked for, quoted so that an empty or blank one still shows, and which
// argument carried it.
[[noreturn]] void NotFound(std::string_view name, const char* argument) {
  throw std::invalid_argument("\"" + std::string(name) + "\" not found (" + argument + ")");
}

}  // namespace

void AudioManager::Awake() {
  // a scene may carry its own copy; the one met first keeps playing across scenes
  if (!KeepFirstCopy()) return;

  // No audio listener is needed: the platform mixes every source straight to the
  // device, so sound is heard without one.

  bgmSource = gameObject().AddComponent<platform::AudioSource>();
  bgmSource->category = kCategoryBGM;
  bgmSource->setVolume(engine().store().GetFloat(records::BGM_VOLUME_KEY, kDefaultVolume));

  seSources.clear();
  bgmDict.clear();
  seDict.clear();
  AddClips(BGMList, bgmDict);
  AddClips(SEList, seDict);
  auto amb = seDict.find(sound::AMBIENCE);
  ambience_ = amb == seDict.end() ? nullptr : amb->second;
  ambienceSource = gameObject().AddComponent<platform::AudioSource>();
  ambienceSource->category = kCategorySE;
  ambienceSource->clip = ambience_;
  ambienceSource->loop = true;
  ambienceSource->setVolume(0);
}

float AudioManager::PanOf(float worldX) {
  // the view's half width at the reference shape: the edge of the play area on every screen
  const float half = platform::CameraFrame{}.halfW;
  return kPanReach * std::clamp(worldX / half, -1.0f, 1.0f);
}

void AudioManager::PlaySEAt(std::string_view seName, float worldX) { PlayOn(seName, PanOf(worldX)); }

void AudioManager::PlaySE(std::string_view seName) { PlayOn(seName, 0.0f); }

void AudioManager::PlayAmbience() {
  if (!ambience_ || !ambienceSource) return;
  StopRoutine("FadeAmbience");
  if (!ambienceSource->isPlaying()) {
    ambienceSource->setVolume(0);
    ambienceSource->Play();
  }
  StartRoutine("FadeAmbience", FadeAmbience(true));
}

void AudioManager::StopAmbience() {
  if (!ambienceSource || !ambienceSource->isPlaying()) return;
  StopRoutine("FadeAmbience");
  StartRoutine("FadeAmbience", FadeAmbience(false));
}

platform::Routine AudioManager::FadeAmbience(bool in) {
  // real time: a pause of the game does not hold the sea
  const float target = in ? engine().store().GetFloat(records::SE_VOLUME_KEY, kDefaultVolume) : 0.0f;
  const float perSecond = in ? 1.0f : 2.0f;
  while (ambienceSource->volume() != target) {
    const float step = perSecond * engine().time().unscaledDeltaTime();
    const float v = ambienceSource->volume();
    ambienceSource->setVolume(v < target ? std::min(target, v + step) : std::max(target, v - step));
    co_await platform::NextFrame{};
  }
  if (!in) ambienceSource->Stop();
}

void AudioManager::PlayOn(std::string_view seName, float pan) {
  auto it = seDict.find(seName);
  if (it == seDict.end()) NotFound(seName, "seName");

  platform::AudioSource* source = nullptr;
  // a paused source counts as idle: pausing all effects means they are never resumed
  for (auto& s : seSources)
    if (!s->isPlaying()) {
      source = s.get();
      break;
    }
  if (!source) {
    if (static_cast<int>(seSources.size()) >= MaxSE) {
      // dropped rather than cutting off a sound that is still playing
      engine().log().Info("SE AudioSource is full");
      return;
    }
    source = &gameObject().AddComponent<platform::AudioSource>();
    source->category = kCategorySE;
    // read the saved value, so a source made after the sound was switched off stays silent
    source->setVolume(engine().store().GetFloat(records::SE_VOLUME_KEY, kDefaultVolume));
    seSources.push_back(source);
  }
  source->clip = it->second;
  source->loop = false;
  source->setPan(pan);
  source->Play();
}

void AudioManager::StopSE(std::string_view seName) {
  for (auto& s : seSources)
    if (s->clip && s->clip->name == seName) s->Stop();
}

void AudioManager::StopALLSE() {
  for (auto& s : seSources) s->Stop();
}

void AudioManager::PoseALLSE() {
  for (auto& s : seSources) s->Pause();
}

void AudioManager::PlayBGM(std::string_view bgmName) {
  auto it = bgmDict.find(bgmName);
  if (it == bgmDict.end()) NotFound(bgmName, "bgmName");
  // the same music asked for again (the next scene wants it too) goes on without a restart
  if (bgmSource->clip == it->second) return;
  bgmSource->Stop();
  bgmSource->clip = it->second;
  // the loop flag is taken when playing starts, so it is set first
  bgmSource->loop = true;
  bgmSource->Play();
}

void AudioManager::StopBGM() {
  bgmSource->Stop();
  // forgetting the clip lets a later PlayBGM of the same name start it afresh
  bgmSource->clip = nullptr;
}

void AudioManager::BGMFadeOut() { StartRoutine("Fade", Fade()); }

platform::Routine AudioManager::Fade() {
  // the saved level comes back afterwards, so the next music plays at it again
  const float remembered = bgmSource->volume();
  while (bgmSource->volume() > 0) {
    // one full volume per second of game time: a pause holds the fade
    bgmSource->setVolume(bgmSource->volume() - engine().time().deltaTime());
    co_await platform::NextFrame{};
  }
  StopBGM();
  bgmSource->setVolume(remembered);
}

void AudioManager::ChangeVolume(float BGMVolume, float SEVolume) {
  bgmSource->setVolume(BGMVolume);
  for (auto& s : seSources) s->setVolume(SEVolume);
  if (ambienceSource && ambienceSource->isPlaying()) {
    StopRoutine("FadeAmbience");
    ambienceSource->setVolume(SEVolume);
  }
  engine().store().SetFloat(records::BGM_VOLUME_KEY, BGMVolume);
  engine().store().SetFloat(records::SE_VOLUME_KEY, SEVolume);
}

void StartBgm::Start() {
  auto audio = AudioManager::Instance(engine());
  audio->PlayBGM(BGMname);
  if (Ambience) audio->PlayAmbience();
}

}  // namespace game
