#include "menus/attract_mode.h"

#include "platform/input.h"
#include "platform/time.h"
#include "platform/trace.h"

#include "core/define.h"
#include "core/game_manager.h"
#include "menus/fade_manager.h"
#include "menus/help_panel.h"
#include "menus/sprite_syutter.h"
#include "menus/title_panels.h"

namespace game {

bool PlayerActed(platform::Engine& engine, int botFirstId, int botCount) {
  auto& in = engine.input();
  if (in.AnyKeyDown()) return true;
  for (const platform::Touch& t : in.touches())
    if (t.phase == platform::TouchPhase::Began && (t.id < botFirstId || t.id >= botFirstId + botCount)) return true;
  return false;
}

void AttractMode::Update() {
  auto& e = engine();
  bool busy = FadeManager::Instance(e)->NowFade || !SpriteSyutter::Instance(e)->IsSyatter;
  if (auto* help = e.FindObjectOfType<HelpPanel>(); help && help->IsDisplay) busy = true;
  for (auto& panel : Panels) busy = busy || (panel && panel->IsDisplay);
  // any player at all keeps the title; the bot's ids do not matter here
  if (busy || PlayerActed(e, 0, 0)) {
    IdleTime = 0;
    return;
  }
  IdleTime += e.time().unscaledDeltaTime();
  if (IdleTime <= IdleSeconds) return;
  IdleTime = 0;
  auto& demo = e.Instantiate(Demo);
  e.DontDestroyOnLoad(demo);
  // single play and versus in turn: single, two players, single, four players, …
  static constexpr const char* kDemoScenes[] = {Define::SCENE_GAME, Define::SCENE_GAME2P,
                                                Define::SCENE_GAME, Define::SCENE_GAME4P};
  const char* scene = kDemoScenes[e.ClassState<DemoTurn>().next++ % 4];
  auto& tr = e.trace();
  if (tr.enabled()) tr.Event("attract", {{"what", "start"}, {"scene", scene}});
  FadeManager::Instance(e)->LoadLevel(scene, FadeManager::INTERVAL);
}

void AttractDemo::Awake() { GameManager::Instance(engine())->DemoRunning = true; }

void AttractDemo::End(const char* why) {
  if (Ending) return;
  Ending = true;
  // the bot lets go at once: from here on the game is nobody's
  for (auto& c : gameObject().components())
    if (auto* b = c->As<platform::Behaviour>(); b && b != this) b->setEnabled(false);
  auto& tr = engine().trace();
  if (tr.enabled()) tr.Event("attract", {{"what", "end"}, {"why", why}});
}

void AttractDemo::Update() {
  auto& e = engine();
  auto gm = GameManager::Instance(e);
  // any game scene: single play's and the versus ones all start with its name
  bool inGame = e.sceneName().rfind(Define::SCENE_GAME, 0) == 0;
  if (!Ending) {
    if (PlayerActed(e, BotTouchIds, BotTouchCount)) End("player");
    // a demo never pauses: the window losing focus ends it as a touch does
    else if (e.input().Suspended()) End("focus");
    else if (inGame && gm->GameFin) End("game_over");  // before the result could save a best
    else if (inGame && (Played += e.time().deltaTime()) > DemoSeconds) End("time");
  }
  if (!Ending) return;
  if (e.sceneName() == Define::SCENE_TITLE && !FadeManager::Instance(e)->NowFade) {
    // a demo cut short was still in play: the title and the book must not think so
    gm->NowGame = false;
    gm->DemoRunning = false;
    e.Destroy(gameObject());
    return;
  }
  // A player's key may have paused the demo game as it ended: the clock must run for
  // the fade, and the next game must not think a menu is up.
  e.time().setTimeScale(1);
  gm->ScreenOn = false;
  if (e.sceneName() != Define::SCENE_TITLE)
    FadeManager::Instance(e)->LoadLevel(Define::SCENE_TITLE, FadeManager::INTERVAL);
}

}  // namespace game
