#pragma once
// Every sound name of the game, in one place: the clips are made under these names
// (content/sound) and the behaviours ask the audio manager for them.
namespace game::sound {

inline constexpr const char* GAME_BGM = "Game_BGM";
inline constexpr const char* TITLE_BGM = "Title_BGM";
inline constexpr const char* SHOT = "Shot";
inline constexpr const char* HIT = "Hit";
inline constexpr const char* THREE_OUT = "TherOutDed";
inline constexpr const char* SIREN = "Siren";
inline constexpr const char* VOICE = "se_voice";
inline constexpr const char* UFO = "UFO";
inline constexpr const char* UFO02 = "UFO02";
inline constexpr const char* UFO_HIT = "UFOHit";
inline constexpr const char* NEW_RECORD = "newrecord";
inline constexpr const char* RANK3 = "rank3";
inline constexpr const char* FIREWORKS = "se_fireworks";
inline constexpr const char* TOUCH = "touch";
inline constexpr const char* PUSH = "push";
inline constexpr const char* START_COUNT = "start_count";
inline constexpr const char* START = "StartSe";
// sea and wind, under the result and the quiet title
inline constexpr const char* AMBIENCE = "ambience";

}  // namespace game::sound
