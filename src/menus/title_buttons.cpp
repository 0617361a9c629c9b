/*
 * Turns presses on the title into sounds, panels and scene changes. The handlers write the mode
 * and versus flag into GameManager and ask FadeManager or the shutter for the next scene. A player
 * count arrives in OnTouchUp and, for two or four players, goes by way of the seat screen when
 * there is one, before Go starts the fade. TypeChange reads the layout name back from GameManager
 * and shows the pieces that match it.
 */
#include "menus/title_buttons.h"

#include "ads/ad_manager.h"
#include "audio/audio_manager.h"
#include "core/define.h"
#include "core/game_manager.h"
#include "core/texts.h"
#include "menus/fade_manager.h"
#include "menus/help_panel.h"
#include "menus/seat_choice.h"
#include "menus/sprite_syutter.h"
#include "menus/title_panels.h"


namespace game {

namespace {
constexpr const char* kTouch = "touch";
// the phone's line separator
constexpr const char* kLine = "\n";
}  // namespace

void SceneJump::StartMode(int mode) {
  auto gm = GameManager::Instance(engine());
  gm->PlayMode = static_cast<Mode>(mode);
  // Go may have left this set from an earlier versus game, and a single-player start has to clear
  // it.
  gm->VsMode = false;
  // a second press during the fade only changes the mode: the running fade goes on
  FadeManager::Instance(engine())->LoadLevel(Define::SCENE_GAME, FadeManager::INTERVAL);
  AudioManager::Instance(engine())->PlaySE(kTouch);
}

void SceneJump::Button_GAME() { StartMode(static_cast<int>(Mode::Nomal)); }
void SceneJump::Button_GAMEHARD() { StartMode(static_cast<int>(Mode::Hard)); }
void SceneJump::Button_GAMESPECIAL() { StartMode(static_cast<int>(Mode::Special)); }

void SceneJump::Button_Help() {
  // While the help is up a press is dropped whole: no second sound, and the banner is left alone.
  if (HpSc->IsDisplay) return;
  AdManager::Instance(engine())->ShowBanner(BANNER_POS::BOTTOM_LEFT, false);
  HpSc->Ondisplay();
  AudioManager::Instance(engine())->PlaySE(kTouch);
}

std::string SceneJump::ShareMessage(bool english) {
  // the English message opens on an empty line
  const std::string first = std::string(english ? kLine : "") + TextOf(TextId::ShareFirst, english);
  const std::string second = TextOf(TextId::ShareSecond, english);
  return first + kLine + second + kLine + kLine + STORE_ADDRESS + PACKAGE_NAME;
}

void SceneJump::Button_SocialConnect() {
  AudioManager::Instance(engine())->PlaySE(kTouch);
  bool copied = ShareText(engine(), ShareMessage(Define::IsEnglishLanguage(engine())));
  if (copied && ShareNotice) {
    ShareNotice->SetActive(true);
    // A share at 0 s and another at 1.5 s keep the notice up until 3.5 s; without the stop, the
    // first routine would hide it at 2 s.
    StopRoutine("HideNotice");
    StartRoutine("HideNotice", HideNotice());
  }
}

platform::Routine SceneJump::HideNotice() {
  co_await platform::Seconds{NOTICE_TIME};
  ShareNotice->SetActive(false);
}

// A desktop shows its own About page (what the game is, its licences, where its
// records are); a browser opens the maker's page in a tab of its own.
void SceneJump::Button_Moravi() {
  AudioManager::Instance(engine())->PlaySE(kTouch);
  if (engine().system().desktop && AboutSc) AboutSc->Ondisplay();
  else OpenUrl(engine(), std::string(DEVELOPER_ADDRESS) + DEVELOPER_NUMBER);
}

void SceneJump::Button_Language() {
  AudioManager::Instance(engine())->PlaySE(kTouch);
  ChangeLanguage(engine());
}

void SceneJump::Button_QuitYes() {
  AudioManager::Instance(engine())->PlaySE(kTouch);
  // Where the platform sets no quit function, the press only makes its sound.
  if (engine().system().quit) engine().system().quit();
}

void SceneJump::Button_QuitNo() {
  AudioManager::Instance(engine())->PlaySE(kTouch);
  if (QuitSc) QuitSc->Exit();
}

void StageSelect::OnTouchUp() {
  if (PlayerNum != 1 && PlayerNum != 2 && PlayerNum != 4) return;  // any other count leaves the object inert
  if (PlayerNum != 1 && Seats) {
    // Go plays this sound itself, so it is played here only on the branch that does not reach Go.
    AudioManager::Instance(engine())->PlaySE(kTouch);
    Seats->Open(PlayerNum);
    return;
  }
  Go(engine(), PlayerNum);
}

void StageSelect::Go(platform::Engine& engine, int players) {
  const char* scene = nullptr;
  bool versus = false;
  switch (players) {
    case 4: scene = Define::SCENE_GAME4P; versus = true; break;
    case 2: scene = Define::SCENE_GAME2P; versus = true; break;
    case 1: scene = Define::SCENE_GAME; break;
    // Leaves before the sound, the fade and the flag, so another count changes nothing.
    default: return;
  }
  AudioManager::Instance(engine)->PlaySE(kTouch);
  FadeManager::Instance(engine)->LoadLevel(scene, FadeManager::INTERVAL);
  GameManager::Instance(engine)->VsMode = versus;
}

void StageType::Collect() {
  auto shutter = SpriteSyutter::Instance(engine());
  // LoadLevel tests Open and Slide, which are both still false in its first tenth of a second;
  // IsSyatter is false from the request until the panels are open again, so it covers that gap.
  if (shutter->IsSyatter) shutter->LoadLevel(Define::SCENE_PICTUREBOOK);
}

// An unknown name gets layout 0, the same as "Type1A".
int TypeChange::LayoutIndex(const std::string& type) {
  if (type == "Type1A") return 0;
  if (type == "Type2A") return 1;
  if (type == "Type2BVS") return 2;
  if (type == "Type4" || type == "Type4VS") return 3;
  return 0;
}

void TypeChange::Awake() {
  for (auto& o : UIButton) o->SetActive(false);
  for (auto& o : Cyling) o->SetActive(false);
  auto gm = GameManager::Instance(engine());
  int index = LayoutIndex(gm->Type);
  if (gm->Type == "Type2BVS" || gm->Type == "Type4VS") gm->Vs = true;
  // Everything was hidden above, so just this layout's pair shows. Both lists must reach the
  // index, as at() throws past the end: "Type4" needs a fourth entry.
  Cyling.at(index)->SetActive(true);
  UIButton.at(index)->SetActive(true);
}

}  // namespace game
