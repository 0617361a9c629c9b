#pragma once
// Every key of the saved records, with how the built ones are formed.
#include <cstdio>
#include <string>
#include <string_view>

#include "core/game_manager.h"
#include "platform/store.h"

namespace game::records {

inline constexpr const char* BGM_VOLUME_KEY = "BGM_VOLUME_KEY";  // float, music 0 or 1
inline constexpr const char* SE_VOLUME_KEY = "SE_VOLUME_KEY";    // float, effects 0 or 1
inline constexpr const char* FIRST = "First";                    // int, picture book opened before
inline constexpr const char* GAMES_BEGUN = "GamesBegun";         // int, games begun, counted for the first few
// int, the language the title's button chose: 1 Japanese, 2 English; absent (every
// file of an earlier version) or any other value: the device's language
inline constexpr const char* LANGUAGE = "Language";
inline constexpr int32_t LANGUAGE_JAPANESE = 1, LANGUAGE_ENGLISH = 2;
// the system's name of the language a stored choice names; empty: none chosen
inline const char* ChosenLanguage(int32_t value) {
  return value == LANGUAGE_JAPANESE ? "Japanese" : value == LANGUAGE_ENGLISH ? "English" : "";
}

// "NomalBest", "HardBest", "SpecialBest"
inline std::string BestKey(Mode mode) { return std::string(ModeName(mode)) + "Best"; }
// Best scores only ever go up: when two games save at once, the higher best of
// each mode is kept, whichever game writes last.
inline platform::Store::Merge MergeOf(std::string_view key) {
  for (Mode m : {Mode::Nomal, Mode::Hard, Mode::Special})
    if (key == BestKey(m)) return platform::Store::Merge::Highest;
  return platform::Store::Merge::Mine;
}
// "VsSeat1" … "VsSeat4": int, who plays that versus seat (0 a person, 1 to 3 the
// computer easy, normal, hard); none: a person
inline std::string VsSeatKey(int seat) { return "VsSeat" + std::to_string(seat + 1); }
// "Fish07", "Fish49", "Fish99"
inline std::string FishKey(int number) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "Fish%02d", number);
  return buf;
}

}  // namespace game::records
