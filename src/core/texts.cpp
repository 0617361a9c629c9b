/*
 * Keeps the game's wording in one constant table, English and Japanese side by side, and hands out
 * pointers into it. A row's position equals the number of its id, which is proved while compiling,
 * so a look-up indexes the table without searching. The look-up that takes an engine only settles
 * the language, then passes on to the one that takes a flag. The change from touch wording to
 * mouse wording works on ids, not on strings, so it comes before the look-up.
 */
#include "core/texts.h"

#include "core/define.h"

namespace game {

namespace {

using T = TextId;

// A new text needs its id in TextId before Count and its row at the same place here. Too many rows
// do not compile. Too few leave the last ones value-initialised, with id 0 (GameName) and null
// strings, which InIdOrder then rejects. Spaces at the end of a string are part of the text.
constexpr std::array<TextEntry, kTextCount> kTexts = {{
    {T::GameName, "Quilbery", "Quilbery"},
    {T::TitleSub, "Aim, shoot and knock them down!", "ねらって うって うちおとせ！"},
    {T::Normal, "NORMAL", "ふつう"},
    {T::Hard, "HARD", "むずかしい"},
    {T::Special, "SPECIAL", "スペシャル"},
    {T::Copied, "Copied to the clipboard", "クリップボードに コピーしました"},
    {T::Demo, "DEMO  -  touch to return", "デモプレイ ・ タッチで タイトルへ"},
    {T::DemoClick, "DEMO  -  click or press a key to return", "デモプレイ ・ クリックか キーで タイトルへ"},
    {T::HowManyPlayers, "How many players?", "なんにんで あそぶ？"},
    {T::OnePlayer, "1 PLAYER", "ひとりで"},
    {T::TwoPlayers, "2 PLAYERS", "ふたりで"},
    {T::FourPlayers, "4 PLAYERS", "よにんで"},
    {T::WhoPlays, "WHO PLAYS?", "だれが あそぶ？"},
    {T::SeatHint, "Tap a seat: a player or the computer", "タッチで ひと と CPU を きりかえ"},
    {T::SeatHintClick, "Click a seat: a player or the computer", "クリックで ひと と CPU を きりかえ"},
    {T::SeatPerson, "PLAYER", "ひと"},
    {T::SeatEasy, "CPU EASY", "CPU よわい"},
    {T::SeatNormal, "CPU NORMAL", "CPU ふつう"},
    {T::SeatHard, "CPU HARD", "CPU つよい"},
    {T::Start, "START", "スタート"},
    {T::Ad, "AD", "AD"},

    {T::HowToPlay, "HOW TO PLAY", "あそびかた"},
    {T::HelpTiming, "Touch at the right time!", "タイミングよくタッチ！"},
    {T::HelpTimingClick, "Click or press Space at the right time!", "タイミングよく クリックか スペースキー！"},
    {T::HelpTimingNote, "The barrel swings by itself", "砲台は ひとりでに首をふる"},
    {T::HelpReloadSeconds, "1s", "1s"},
    {T::HelpReload, "One second to reload", "うったら 1秒リロード"},
    {T::HelpReloadNote, "so aim before you shoot", "よく ねらってから うとう"},
    {T::HelpCombo, "Pierce a row: combo!", "つらぬいて コンボ！"},
    {T::HelpComboNote, "50 more for each fish", "1匹ごとに 50点アップ"},
    {T::HelpPuffer, "Never shoot the puffer!", "どくフグは うつな！"},
    {T::HelpPufferNote, "one hit ends the game", "うつと すぐに ゲームオーバー"},
    {T::HelpUfo, "A UFO is worth 3000!", "UFOは 3000点！"},
    {T::HelpUfoNote, "it crosses the sky now and then", "ときどき 空を とぶよ"},
    {T::HelpLives, "Each escape costs a life", "にがすと ライフが へる"},
    {T::HelpLivesNote, "three and the game is over", "3回 にがすと おしまい"},

    {T::Developer, "DEVELOPER", "かいはつしゃ"},
    {T::AllFish, "ALL FISH", "さかな ぜんぶ"},
    {T::NoFish, "NO FISH", "さかな リセット"},
    {T::ClearKeys, "CLEAR KEYS", "スコアキー リセット"},
    {T::Fps, "FPS:", "FPS:"},

    {T::Ready, "Ready?", "よーい"},
    {T::Go, "GO!", "スタート!"},
    {T::HintShoot, "Tap the turret to shoot. Every fish that gets away costs a life.",
     "タレットをタップして うつ。にがすと ライフが へるよ"},
    {T::HintPuffer, "Never hit the purple puffer!", "むらさきの フグは うっちゃダメ!"},
    // with a mouse or keys: nothing is tapped
    {T::HintShootClick, "Click the turret or press Space to shoot. Every fish that gets away costs a life.",
     "タレットを クリックか スペースキーで うつ。にがすと ライフが へるよ"},
    {T::LivesLabel, "LIVES: each fish that gets away takes one", "ライフ: にがすと 1つ へる"},
    {T::Score, "SCORE", "スコア"},
    {T::Cpu, "CPU", "CPU"},
    {T::Poison, "POISON!", "どく!"},
    {T::Miss, "MISS!", "ミス!"},
    {T::JudgeGood, "Good!", "いいね!"},
    {T::JudgeGreat, "Great!", "すごい!"},
    {T::JudgeExcellent, "Excellent!", "すばらしい!"},
    {T::JudgeFantastic, "Fantastic!", "さいこう!"},
    {T::JudgeAmazing, "Amazing!", "かんぺき!"},
    {T::JudgeLegendary, "Legendary!", "でんせつ!"},
    {T::NewFish, "NEW!", "NEW!"},
    {T::GameOver, "GAME OVER", "ゲームオーバー"},
    {T::TimeUp, "TIME UP!", "タイムアップ!"},
    {T::ReasonPoison, "You hit the poison puffer!", "どくフグに あてちゃった!"},
    {T::ReasonMissed, "Three fish got away", "3びき にげられた"},
    {T::ReasonTimeUp, "Time is up", "じかんぎれ"},

    {T::Pause, "PAUSE", "ポーズ"},
    {T::Resume, "RESUME", "つづける"},
    {T::PauseRetry, "RETRY", "やりなおす"},
    {T::ToTitle, "TITLE", "タイトルへ"},

    {T::Result, "RESULT", "けっか"},
    {T::Best, "BEST", "ベスト"},
    {T::Time, "TIME", "タイム"},
    {T::NewRecord, "NEW RECORD", "しんきろく"},
    {T::Retry, "RETRY", "もういちど"},
    {T::Menu, "MENU", "メニュー"},

    {T::PictureBook, "PICTURE BOOK", "さかなずかん"},
    {T::Found, "Found: ", "みつけた さかな "},
    {T::Back, "BACK", "もどる"},
    {T::BookHelp, "Touch a fish in colour to see its card!", "いろのある さかなに タッチ!"},
    {T::BookHelpClick, "Click a fish in colour, or pick one with the arrows!", "いろのある さかなを クリック! やじるしキーでも えらべる"},
    {T::Question, "?", "?"},
    {T::BookHelpNote, "Black fish are still to be found.", "くろい さかなは まだ みつけていない さかな"},
    {T::FishNumber, "No.", "No."},

    {T::About, "ABOUT QUILBERY", "Quilbery について"},
    {T::AboutVersion, "Version ", "バージョン "},
    {T::AboutGameLicence, "The game's code, pictures and sounds: MIT licence", "ゲームのコード・絵・音: MIT ライセンス"},
    {T::AboutSdlLicence, "SDL2, SDL2_image, SDL2_ttf: zlib licence",
     "SDL2, SDL2_image, SDL2_ttf: zlib ライセンス"},
    {T::AboutLibraryLicences, "Box2D, nlohmann-json: MIT; fontconfig: MIT-style",
     "Box2D, nlohmann-json: MIT　fontconfig: MIT 系"},
    {T::AboutFreeTypeLicence, "FreeType: the FreeType licence or GPL-2", "FreeType: FreeType ライセンス または GPL-2"},
    {T::AboutFontLicence, "Font: MotoyaLMaru (Motoya L Maruberi): Apache-2.0",
     "フォント MotoyaLMaru (モトヤ L マルベリ): Apache-2.0"},
    {T::AboutLicenceTexts, "The licences in full: ", "ライセンスの全文: "},
    {T::AboutRecords, "Where the records are kept", "記録の 場所"},
    {T::AboutNoRecords, "The records cannot be kept this run", "この実行では 記録を 保存できません"},
    {T::AboutHomepage, "Homepage: ", "ホームページ: "},
    {T::Quit, "Quit?", "ゲームを やめる？"},
    {T::Yes, "YES", "はい"},
    {T::No, "NO", "いいえ"},
    {T::English, "English", "English"},
    {T::Japanese, "日本語", "日本語"},

    {T::ShareFirst, "Eyeing, shot and, repel!", "狙って撃って撃ち落とせ！"},
    {T::ShareSecond, "Fire a bullet in a simple operation , trying to destroy the enemy!",
     "簡単操作で弾を発射、敵機を撃破しよう！"},
}};

// each entry stands at its id's place, so an id reads its entry directly
constexpr bool InIdOrder() {
  // None is -1, so GameName is 0 and Normal is 2. If the rows of Normal and Hard were swapped, the
  // row at i = 2 would carry id 3 and the check would fail there.
  for (std::size_t i = 0; i < kTexts.size(); ++i)
    if (static_cast<std::size_t>(kTexts[i].id) != i) return false;
  return true;
}
// Stops the build on a misplaced row, which at run time would only show as the wrong words on the
// screen.
static_assert(InIdOrder(), "the texts stand in the order of their ids, one for each");

}  // namespace

const char* TextOf(TextId id, bool english) {
  // A negative id wraps to a huge unsigned number here, so the one upper bound below covers both
  // ends of the range.
  const auto i = static_cast<std::size_t>(id);
  // Count equals the table's size and is turned away too. The answer is an empty string rather
  // than null, so the result can be used as text without a test.
  if (id == TextId::None || i >= kTexts.size()) return "";
  // The pointer leads to a string literal: it stays valid for the whole run and must not be freed.
  return english ? kTexts[i].en : kTexts[i].ja;
}

// The language is asked for at each call and not remembered, so words fetched before a change of
// language have to be fetched again.
const char* TextOf(platform::Engine& engine, TextId id) { return TextOf(id, Define::IsEnglishLanguage(engine)); }

// Works one way only: Demo gives DemoClick, while DemoClick is no pair's first id and comes back
// as it is, so a second call does no harm.
TextId PointerWordsOf(TextId touchWords) {
  // Touch wording on the left, mouse wording on the right. A text that gains a mouse version needs
  // its pair here; the compiler does not check for one, and without it the touch words are kept.
  constexpr TextId kPairs[][2] = {{T::HintShoot, T::HintShootClick},
                                  {T::Demo, T::DemoClick},
                                  {T::SeatHint, T::SeatHintClick},
                                  {T::HelpTiming, T::HelpTimingClick},
                                  {T::BookHelp, T::BookHelpClick}};
  for (const auto& pair : kPairs)
    if (pair[0] == touchWords) return pair[1];
  return touchWords;
}

// Gives the table itself, not a copy, so the reference holds for the whole run.
const std::array<TextEntry, kTextCount>& AllTexts() { return kTexts; }

}  // namespace game
