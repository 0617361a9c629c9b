#pragma once
// The one player of music and sound effects, asked by name. Kept over scene loads.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "core/sound_names.h"

#include "platform/audio.h"

namespace game {

class AudioManager : public SingletonBehaviour<AudioManager> {
  QB_BEHAVIOUR(AudioManager)
 public:
  // the class's own names for part of the sound vocabulary (core/sound_names.h has all)
  static constexpr const char* BGM_GAME = sound::GAME_BGM;
  static constexpr const char* SE_SHOT = sound::SHOT;
  static constexpr const char* SE_HIT = sound::HIT;
  static constexpr const char* SE_THREEOUT = sound::THREE_OUT;
  static constexpr const char* SE_Siren = sound::SIREN;
  static constexpr const char* SE_Ded = sound::VOICE;
  static constexpr const char* SE_UFO = sound::UFO;
  static constexpr const char* SE_UFO02 = sound::UFO02;
  static constexpr const char* SE_UFOHIT = sound::UFO_HIT;
  static constexpr const char* SE_NewRecode = sound::NEW_RECORD;
  static constexpr const char* SE_BUTTON = sound::PUSH;
  static constexpr const char* SE_STARTCOUNT = sound::START_COUNT;
  static constexpr const char* SE_Start = sound::START;

  std::vector<const platform::AudioClip*> BGMList;
  std::vector<const platform::AudioClip*> SEList;
  int MaxSE = 10;
  platform::Ref<platform::AudioSource> bgmSource;
  std::vector<platform::Ref<platform::AudioSource>> seSources;
  std::map<std::string, const platform::AudioClip*, std::less<>> bgmDict;
  std::map<std::string, const platform::AudioClip*, std::less<>> seDict;

  void Awake() override;
  // throws std::invalid_argument "<name> not found" for a name no clip carries
  void PlaySE(std::string_view seName);
  // the same, a little to the side where it happens: `worldX` is its x in the world (0 the middle of the view)
  void PlaySEAt(std::string_view seName, float worldX);
  // how far to the side a sound at the view's edge is put (1 would be one speaker only)
  static constexpr float kPanReach = 0.3f;
  static float PanOf(float worldX);
  void StopSE(std::string_view seName);
  void StopALLSE();
  void PoseALLSE();
  void PlayBGM(std::string_view bgmName);
  void StopBGM();
  void BGMFadeOut();
  void ChangeVolume(float BGMVolume, float SEVolume);
  // Sea and wind under the quiet screens (the result, the title), at the effects' volume; it fades in over a second
  // and out over half of one. Asking again while it plays changes nothing.
  void PlayAmbience();
  void StopAmbience();
  platform::Ref<platform::AudioSource> ambienceSource;

 private:
  platform::Routine Fade();
  platform::Routine FadeAmbience(bool in);
  void PlayOn(std::string_view seName, float pan);
  const platform::AudioClip* ambience_ = nullptr;
};

// Starts the scene's music before its first frame.
class StartBgm : public platform::Behaviour {
  QB_BEHAVIOUR(StartBgm)
 public:
  std::string BGMname;
  bool Ambience = false;  // the sea and wind under it too
  void Start() override;
};

}  // namespace game
