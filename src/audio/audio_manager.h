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
  void StopSE(std::string_view seName);
  void StopALLSE();
  void PoseALLSE();
  void PlayBGM(std::string_view bgmName);
  void StopBGM();
  void BGMFadeOut();
  void ChangeVolume(float BGMVolume, float SEVolume);

 private:
  platform::Routine Fade();
};

// Starts the scene's music before its first frame.
class StartBgm : public platform::Behaviour {
  QB_BEHAVIOUR(StartBgm)
 public:
  std::string BGMname;
  void Start() override;
};

}  // namespace game
