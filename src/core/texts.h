#pragma once
// Every text the game shows, in English and in Japanese, by id: the scenes, the
// behaviours and Localization take their words from here. An id is an index, so a
// look-up is one array read; the few words that read the same in both languages
// (the game's name, "NEW!") are here too, so the table holds every word the game
// can show. Numbers and the fish's names (content/art/catalogue) are made apart.
#include <array>
#include <cstddef>

namespace platform {
class Engine;
}

namespace game {

enum class TextId : int {
  None = -1,  // no text: TextOf gives ""
  // the title, its menus and the player-count screen
  GameName,
  TitleSub,
  Normal,
  Hard,
  Special,
  Copied,
  Demo,
  DemoClick,
  HowManyPlayers,
  OnePlayer,
  TwoPlayers,
  FourPlayers,
  // the seat screen after two or four players: who plays each seat
  WhoPlays,
  SeatHint,
  SeatHintClick,
  SeatPerson,
  SeatEasy,
  SeatNormal,
  SeatHard,
  Start,
  Ad,
  // the help pages
  HowToPlay,
  HelpTiming,
  HelpTimingClick,
  HelpTimingNote,
  HelpReloadSeconds,
  HelpReload,
  HelpReloadNote,
  HelpCombo,
  HelpComboNote,
  HelpPuffer,
  HelpPufferNote,
  HelpUfo,
  HelpUfoNote,
  HelpLives,
  HelpLivesNote,
  // the developer page
  Developer,
  AllFish,
  NoFish,
  ClearKeys,
  Fps,
  // a game: the start, the hints of the first games, play, the end
  Ready,
  Go,
  HintShoot,
  HintPuffer,
  HintShootClick,
  LivesLabel,
  Score,
  Cpu,
  Poison,
  Miss,
  JudgeGood,
  JudgeGreat,
  JudgeExcellent,
  JudgeFantastic,
  JudgeAmazing,
  JudgeLegendary,
  NewFish,
  GameOver,
  TimeUp,
  ReasonPoison,
  ReasonMissed,
  ReasonTimeUp,
  // the pause menu
  Pause,
  Resume,
  PauseRetry,
  ToTitle,
  // the result
  Result,
  Best,
  Time,
  NewRecord,
  Retry,
  Menu,
  // the picture book
  PictureBook,
  Found,
  Back,
  BookHelp,
  BookHelpClick,
  Question,
  BookHelpNote,
  FishNumber,
  // the title's small panels on a desktop, and the language button (each language
  // names itself in its own words, in both)
  About,
  AboutVersion,
  AboutGameLicence,
  AboutSdlLicence,
  AboutLibraryLicences,
  AboutFreeTypeLicence,
  AboutFontLicence,
  AboutLicenceTexts,
  AboutRecords,
  AboutNoRecords,
  AboutHomepage,
  Quit,
  Yes,
  No,
  English,
  Japanese,
  // the share sheet's message (copied, not drawn)
  ShareFirst,
  ShareSecond,
  Count
};

inline constexpr std::size_t kTextCount = static_cast<std::size_t>(TextId::Count);

struct TextEntry {
  TextId id;
  const char* en;
  const char* ja;
};

// The text of `id` in English or in Japanese ("" for TextId::None).
const char* TextOf(TextId id, bool english);
// The text of `id` in the device's language (Define::IsEnglishLanguage).
const char* TextOf(platform::Engine& engine, TextId id);
// A text that tells a touch screen's player to touch or tap, as a player with a mouse
// and keys reads it (click, press); any other text as it is.
TextId PointerWordsOf(TextId touchWords);
// Every entry, in the order of the ids: what the game can show, for whoever needs
// all of it (the font's subset, the tests).
const std::array<TextEntry, kTextCount>& AllTexts();

}  // namespace game
