#pragma once
// The one player of music and sound effects, asked by name. Kept over scene loads.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"

namespace game {

class AudioManager : public SingletonBehaviour<AudioManager> {
  QB_BEHAVIOUR(AudioManager)
 public:
  static constexpr const char* BGM_GAME = "Game_BGM";
  static constexpr const char* SE_SHOT = "Shot";
  static constexpr const char* SE_HIT = "Hit";
  static constexpr const char* SE_THREEOUT = "TherOutDed";
  static constexpr const char* SE_Siren = "Siren";
  static constexpr const char* SE_Ded = "se_voice";
  static constexpr const char* SE_UFO = "UFO";
  static constexpr const char* SE_UFO02 = "UFO02";
  static constexpr const char* SE_UFOHIT = "UFOHit";
  static constexpr const char* SE_NewRecode = "newrecord";
  static constexpr const char* SE_BUTTON = "push";
  static constexpr const char* SE_STARTCOUNT = "start_count";
  static constexpr const char* SE_Start = "StartSe";

  std::vector<const platform::AudioClip*> BGMList;
  std::vector<const platform::AudioClip*> SEList;
  int MaxSE = 10;
  platform::AudioSource* bgmSource = nullptr;
  std::vector<platform::AudioSource*> seSources;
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
