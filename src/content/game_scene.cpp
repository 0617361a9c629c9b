// "GameScene": single play. The turret on its base at the bottom, the fish flying
// in from the side, the HUD (crosses, time, score), the start texts, the game-over
// picture and the result panel with its fireworks.
#include "content/game_scene.h"

#include "audio/audio_manager.h"
#include "content/kit.h"
#include "content/menus.h"
#include "content/sound/sound_bank.h"
#include "content/templates.h"
#include "content/world_scenery.h"
#include "core/define.h"
#include "core/game_manager.h"
#include "core/show_in_mode.h"
#include "core/texts.h"
#include "effects/background_change.h"
#include "effects/fireworks.h"
#include "enemies/camel_ins.h"
#include "enemies/enemy_ins.h"
#include "enemies/life_control.h"
#include "flow/first_games_hint.h"
#include "flow/game_over_reason.h"
#include "flow/game_over_text.h"
#include "flow/start_count.h"
#include "flow/tank_time_count.h"
#include "platform/animator.h"
#include "platform/particles.h"
#include "results/rank_ins.h"
#include "results/result_intro.h"
#include "results/score_result.h"
#include "shooting/battery_move.h"
#include "shooting/button_puss.h"
#include "shooting/decision_manager.h"
#include "shooting/fire_key.h"
#include "shooting/laser_ins.h"
#include "shooting/number_sprite.h"
#include "shooting/point.h"
#include "shooting/syringe_rote.h"
#include "shooting/touch_manager.h"

namespace content {

using namespace platform;
using T = game::TextId;

namespace {

constexpr float kHalfHeight = game::PlayArea::HALF_HEIGHT;  // the camera shows x -10..10 and y -5.625..5.625
constexpr float kBaseY = -4.55f;

GameObject& BuildTurret(Engine& e, const GameTemplates& t, game::Point*& pointOut, game::ButtonPuss*& areaOut) {
  auto& base = e.CreateObject("Battery");
  base.transform().setLocalPosition({0, kBaseY, 1});
  auto& dodaiDef = SpriteChild(base, "DodaiDef", "turret_base", {1.7f, 1.02f}, {0, -0.25f, 0}, order::kTurret + 1);
  auto& dodaiSp = SpriteChild(base, "DodaiSp", "turret_base_sp_1", {1.87f, 1.02f}, {0, -0.25f, 0}, order::kTurret + 1);
  auto& wheels = dodaiSp.AddComponent<Animator>();
  wheels.AddState("Roll", {e.assets().Svg("turret_base_sp_1"), e.assets().Svg("turret_base_sp_2"),
                           e.assets().Svg("turret_base_sp_3")}, 10);

  Barrel barrel = BuildBarrel(base, "Syringe", t, 90);
  pointOut = barrel.point;
  // the touch area: the turret and the sand around it
  areaOut = &BuildShotArea(base, "ShotArea", *barrel.laser, 6.5f, Color::White(0.8f), {"return", "z", "space"});

  auto& move = base.AddComponent<game::BatteryMove>();
  move.DodaiDef = Ref<GameObject>(dodaiDef);
  move.DodaiSp = Ref<GameObject>(dodaiSp);
  move.Anime = Ref<Animator>(wheels);
  move.SpeedSaport = 100;
  move.Pos.clear();
  const float markers[] = {-6.5f, -2.2f, 2.2f, 6.5f};
  for (int i = 0; i < 4; ++i) {
    auto& m = e.CreateObject("Marker" + std::to_string(i));
    m.transform().setLocalPosition({markers[i], kBaseY - 0.45f, 2});
    AddSprite(m, "marker", {0.36f, 0.6f}, order::kScenery);
    m.AddComponent<game::ShowInMode>().Only = game::Mode::Special;
    move.Pos.push_back(Ref<GameObject>(m));
  }
  return *barrel.turret;
}

struct Hud {
  game::NumberSprite* score = nullptr;
  game::Tank_TimeCount* clock = nullptr;
  std::array<GameObject*, 3> crosses{};
  GameObject* livesLabel = nullptr;
};

Hud BuildHud(Engine& e, bool en) {
  Hud hud;
  auto& canvas = Layer(e, "HUD", 0);

  auto& plate = UiObject(canvas, "ScorePlate", {478, 326});
  UiImage(plate, "score_plate", {360, 90});
  auto& label = UiObject(plate, "ScoreLabel", {-160, 2});
  UiText(label, game::TextOf(T::Score, en), 26, TextAlign::Left, Lettering(palette::kYellow));
  auto& value = UiObject(plate, "Score", {160, 0});
  UiText(value, "0", 48, TextAlign::Right, Lettering());
  hud.score = &value.AddComponent<game::NumberSprite>();

  auto& timePlate = UiObject(canvas, "TimePlate", {0, 330});
  UiImage(timePlate, "score_plate", {230, 80});
  auto& clock = timePlate.AddComponent<game::Tank_TimeCount>();
  const float xs[] = {58, 28, -28, -58};  // ones of seconds first
  for (int i = 0; i < 4; ++i) {
    auto& d = UiObject(timePlate, "Digit" + std::to_string(i), {xs[i], 0});
    clock.MyText[i] = Ref<UIText>(UiText(d, "0", 44, TextAlign::Center, Lettering()));
  }
  auto& colon = UiObject(timePlate, "Colon", {0, 3});
  UiText(colon, ":", 44, TextAlign::Center, Lettering());
  hud.clock = &clock;

  // the crosses swell to twice their size when the game ends: spaced so they never meet
  for (int i = 0; i < 3; ++i) {
    auto& slot = UiObject(canvas, "Life" + std::to_string(i), {-612.0f + i * 120, 316});
    UiImage(slot, "cross_slot", {64, 64});
    auto& cross = UiObject(slot, "Cross" + std::to_string(i), {0, 0});
    UiImage(cross, "cross", {56, 56});
    hud.crosses[i] = &cross;
  }
  // in the first games, from the first miss: what the three circles are
  auto& lives = UiObject(canvas, "LivesLabel", {-644, 262});
  UiText(lives, game::TextOf(T::LivesLabel, en), 26, TextAlign::Left,
         Lettering(palette::kCream))
      .box = {560, 34};
  lives.SetActive(false);
  hud.livesLabel = &lives;
  return hud;
}

// The result: the field dims, and a panel comes in below the HUD, narrow enough that
// the sky beside and above it stays open for the fireworks, which burst in front of
// the dimmed field and behind the panel. Everything the player reads or touches is on
// the panel, clear of the turret.
GameObject& BuildResult(Engine& e, game::Point& point, game::Tank_TimeCount& clock, bool en) {
  constexpr Vec2 kPanelAt{0, -45};
  constexpr Vec2 kPanelSize{660, 440};  // the art's own 3:2
  ResultShell shell = BuildResultShell(e, kPanelAt, kPanelSize, 171, 54, en);
  GameObject& result = *shell.result;
  GameObject& panel = *shell.panel;

  // rows from the top: score, best, time, then the rank marks' row and the buttons
  constexpr float kScoreY = 96, kBestY = 34, kTimeY = -28;
  constexpr float kLabelX = -270, kValueX = 270;
  auto label = [&](const char* name, const char* text, float y) {
    auto& o = UiObject(panel, name, {kLabelX, y});
    UiText(o, text, 38, TextAlign::Left, Lettering(palette::kOrange));
  };
  label("ScoreLabel", game::TextOf(T::Score, en), kScoreY);
  label("BestLabel", game::TextOf(T::Best, en), kBestY);
  label("TimeLabel", game::TextOf(T::Time, en), kTimeY);

  auto& score = UiObject(panel, "ScoreValue", {kValueX, kScoreY - 2});
  UiText(score, "0", 60, TextAlign::Right, Lettering());
  auto& scoreText = score.AddComponent<game::ScoreText>();
  scoreText.PointSc = Ref<game::Point>(point);

  auto& best = UiObject(panel, "BestValue", {kValueX, kBestY - 2});
  UiText(best, "0", 52, TextAlign::Right, Lettering(palette::kYellow));
  best.AddComponent<game::BestScore>();

  auto& time = UiObject(panel, "TimeValue", {0, kTimeY - 2});
  auto& dis = time.AddComponent<game::DisTime>();
  dis.TmSc = Ref<game::Tank_TimeCount>(clock);
  const float xs[] = {kValueX - 14, kValueX - 48, kValueX - 104, kValueX - 138};  // ones of seconds first
  for (int i = 0; i < 4; ++i) {
    auto& d = UiObject(time, "TimeDigit" + std::to_string(i), {xs[i], 0});
    dis.Tx[i] = Ref<UIText>(UiText(d, "0", 48, TextAlign::Center, Lettering()));
  }
  auto& colon = UiObject(time, "TimeColon", {kValueX - 76, 3});
  UiText(colon, ":", 48, TextAlign::Center, Lettering());

  // the ribbon sits in the gap between the score's label and its number, on no rivet
  auto& mark = UiObject(panel, "NewRecord", {-40, kScoreY + 8});
  mark.transform().setLocalEulerAngles({0, 0, -8});
  UiImage(mark, "badge_newrecord", {200, 85});
  auto& markText = UiObject(mark, "NewRecordText", {0, 6});
  UiText(markText, game::TextOf(T::NewRecord, en), 23, TextAlign::Center, Lettering(palette::kCream));
  scoreText.NewRecord = Ref<GameObject>(mark);

  // the rank marks stand in a row between the time and the buttons: up to three stars, each bursting
  // in front of the panel as it lands
  auto& rank = panel.AddComponent<game::RankIns>();
  rank.PointSc = Ref<game::Point>(point);
  constexpr float kRankY = -84, kRankGap = 92;
  constexpr Vec2 kStar{66, 66};
  for (int i = 0; i < 3; ++i) {
    const Vec2 at{(i - 1) * kRankGap, kRankY};
    auto& star = UiObject(panel, "Rank" + std::to_string(i + 1), at);
    UiImage(star, "rank_star", kStar);
    rank.Rank[static_cast<size_t>(i)] = Ref<GameObject>(star);
    auto& burstAt = e.CreateObject("RankBurst" + std::to_string(i + 1), &result);
    const float perUnit = (game::PlayArea::RIGHT - game::PlayArea::LEFT) / kReferenceWidth;
    burstAt.transform().setLocalPosition({(kPanelAt.x + at.x) * perUnit, (kPanelAt.y + at.y) * perUnit, -3});
    auto& burst = AddBurst(burstAt, "particle_star", 26, Color::Hex(palette::kYellow), 1.6f, 3.4f, 0.12f, 0.26f, 0.6f);
    burst.playOnAwake = false;
    burst.overPanels = true;
    burst.drag = 1.5f;
    burst.sizeEnd = 0.3f;
    rank.RankPa[static_cast<size_t>(i)] = Ref<ParticleSystem>(burst);
  }

  // the buttons below the marks: retry on the right, and the left place kept for the
  // menu button
  BuildRetryButton(panel, {150, -160}, {220, 86}, en);
  return result;
}

}  // namespace

// The judge of hits, the touch router and the "Ready? GO!" countdown, as every game
// scene has them; the countdown's words stand `textY` above the middle.
void BuildJudgeAndCountdown(Engine& e, const GameTemplates& t, bool en, float textY) {
  auto& judge = e.CreateObject("DecisionManager");
  auto& decision = judge.AddComponent<game::DecisionManager>();
  decision.PopUpObject = t.popUp;
  decision.JugeSp = t.judgePictures;

  e.CreateObject("TouchManager").AddComponent<game::TouchManager>();

  auto& start = e.CreateObject("Text_Start");
  auto& count = start.AddComponent<game::StartCount>();
  count.FirstSize = 1;
  count.Speed = 2.6f;
  count.TimeInterval = 1;
  count.ColorSpeed = 1.6f;
  const T texts[2] = {T::Ready, T::Go};
  for (int i = 0; i < 2; ++i) {
    auto& txt = e.CreateObject(i == 0 ? "StartText1" : "StartText2", &start);
    txt.transform().setLocalPosition({0, textY, -5});
    AddLettering(txt, game::TextOf(texts[i], en), 1.8f, order::kTexts, Lettering(i == 0 ? palette::kCream : palette::kYellow));
    count.StartText[i] = Ref<GameObject>(txt);
  }
}

void BuildCameraAndScreen(Engine& e) {
  auto& cam = MainCamera(e);
  cam.clearColor = Color::Hex(0x9ED8F0);
  cam.clearEachFrame = false;  // the background covers the view

  // the trigger area that covers the visible play area: an enemy touching it becomes a target
  auto& screen = e.CreateObject("Screen");
  screen.setTag(game::Define::SCREEN);
  layer::Screen(Collider2D::Box(screen, {game::PlayArea::RIGHT - game::PlayArea::LEFT, 2 * kHalfHeight}));
}

Barrel BuildBarrel(GameObject& base, std::string name, const GameTemplates& t, float facing) {
  // the barrel turns about its hinge, which sits on the base's mount
  auto& turret = base.engine().CreateObject(std::move(name), &base);
  turret.transform().setLocalPosition({0, 0.05f, 0});
  SpriteChild(turret, "Barrel", "turret_barrel", {2.4f, 0.8f}, {0.72f, 0, 0}, order::kTurret);
  auto& muzzle = base.engine().CreateObject("FiringPos", &turret);
  muzzle.transform().setLocalPosition({1.88f, 0, 0});
  auto& shotPa = AddBurst(muzzle, "particle_drop", 10, Color::Hex(0xBFE6F7), 2, 4, 0.12f, 0.24f, 0.35f);
  shotPa.playOnAwake = false;
  shotPa.coneAngle = 50;

  // a 120 degree arc swept in 1.3 s; the angles are the world's
  Barrel b;
  b.swing = &turret.AddComponent<game::SyringeRote>();
  b.swing->SPEED = 92;
  b.swing->MinRan = facing - 60;
  b.swing->MaxRad = facing + 60;
  b.swing->Rad = facing;
  turret.transform().setEulerAngles({0, 0, facing});  // the barrel stands at its start angle
  b.laser = &turret.AddComponent<game::LaserIns>();
  b.laser->MoveInterval = 1;
  b.laser->Bullet = t.bullet;
  b.laser->FiringPos = Ref<GameObject>(muzzle);
  b.laser->ShotPa = Ref<ParticleSystem>(shotPa);
  b.point = &turret.AddComponent<game::Point>();
  b.turret = &turret;
  return b;
}

game::ButtonPuss& BuildShotArea(GameObject& base, std::string name, game::LaserIns& laser, float width, Color halo,
                                std::vector<std::string> keys) {
  auto& area = base.engine().CreateObject(std::move(name), &base);
  area.setTag(game::Define::SHOT_AREA);
  area.transform().setLocalPosition({0, 0.3f, -1});
  AddSprite(area, "touch_area", {2.6f, 2.6f}, order::kTurret - 1).color = halo;
  layer::Touch(Collider2D::Box(area, {width, 3.3f}, {0, -0.3f}));
  auto& button = area.AddComponent<game::ButtonPuss>();
  button.LaserInsSc = Ref<game::LaserIns>(laser);
  auto& fire = area.AddComponent<game::FireKey>();
  fire.Keys = std::move(keys);
  fire.Area = Ref<game::ButtonPuss>(button);
  return button;
}

game::FireworksEffectsManager& BuildFireworks(Engine& e, const GameTemplates& t) {
  // Rockets go up across the whole width from low down and burst high: beside the
  // panel and in the open sky above it, in front of the dimmed field.
  auto& fireworks = e.CreateObject("Fireworks");
  fireworks.transform().setLocalPosition({0, -1.4f, -2});
  auto& fire = fireworks.AddComponent<game::FireworksEffectsManager>();
  fire.mFireworksEffectsPref = t.rocket;
  fire.mCreateRange = {19, 2.0f};
  fire.CREATE_INTERVAL = {1, 1};
  return fire;
}

ResultShell BuildResultShell(Engine& e, Vec2 panelAt, Vec2 panelSize, float titleY, float titleSize, bool en) {
  auto& result = e.CreateObject("Result");
  auto& under = Layer(e, "ResultDimLayer", 10, &result);
  auto& dim = UiObject(under, "Dim", {0, 0});
  auto& dimImage = dim.AddComponent<UIImage>(nullptr, Vec2{kReferenceWidth, kReferenceHeight});
  dimImage.color = Color::Hex(0x1C2350, 0);
  dimImage.catchesTouches = true;
  auto& canvas = e.CreateObject("ResultLayer", &result);
  auto& layer = canvas.AddComponent<UILayer>();
  layer.sortOrder = 11;
  layer.overEffects = true;

  auto& panel = UiObject(canvas, "Panel", panelAt);
  UiImage(panel, "panel_result", panelSize);
  auto& intro = result.AddComponent<game::ResultIntro>();
  intro.Panel = Ref<GameObject>(panel);
  intro.Dim = Ref<UIImage>(dimImage);
  auto& title = UiObject(panel, "Title", {0, titleY});
  UiText(title, game::TextOf(T::Result, en), titleSize, TextAlign::Center, Lettering());
  return {&result, &panel};
}

GameObject& BuildRetryButton(GameObject& panel, Vec2 at, Vec2 size, bool en) {
  auto& retry = UiObject(panel, "RetryButton", at);
  ArtButton(retry, "button", size);
  auto& retryText = UiObject(retry, "RetryText", {0, 5});
  UiText(retryText, game::TextOf(T::Retry, en), en ? 36 : 30, TextAlign::Center, Lettering());
  return retry;
}

game::GameOverText& BuildGameOverText(Engine& e, const char* words, unsigned colour, GameObject& result,
                                      game::FireworksEffectsManager& fire) {
  auto& over = e.CreateObject("GameOverText");
  over.transform().setLocalPosition({0, 7, -4});
  AddLettering(over, words, 2.0f, order::kTexts, Lettering(colour));
  auto& end = over.AddComponent<game::GameOverText>();
  end.Result = Ref<GameObject>(result);
  end.FireEffect = Ref<game::FireworksEffectsManager>(fire);
  return end;
}

void BuildGameScene(Engine& e, const Settings& settings) {
  bool en = game::Define::IsEnglishLanguage(e);
  GameTemplates t = MakeGameTemplates(e);
  BuildPersistent(e, settings);
  // Single play's layout, as the scene's own data. A versus game before this one set
  // Vs, which would otherwise stay set and switch every life off here for good, and
  // VsMode, which the title's demo does not clear on its way here.
  auto gm = game::GameManager::Instance(e);
  gm->Type = "Type1A";
  gm->Vs = false;
  gm->VsMode = false;

  BuildCameraAndScreen(e);
  auto& bgChange = BuildTimeOfDay(e);

  auto& camelIns = BuildCamels(e);

  game::Point* point = nullptr;
  game::ButtonPuss* area = nullptr;
  GameObject& turret = BuildTurret(e, t, point, area);
  BuildAmbient(e, *turret.parent());
  Hud hud = BuildHud(e, en);
  point->NumSp = Ref<game::NumberSprite>(hud.score);
  point->BGSc = Ref<game::BackGroundSpChange>(bgChange);
  point->CamelInsSc = Ref<game::CamelIns>(camelIns);

  BuildJudgeAndCountdown(e, t, en, 0.9f);

  // a newcomer's first games: what to do, under the countdown
  auto& hint = e.CreateObject("FirstGamesHint");
  auto& hintLines = e.CreateObject("HintLines", &hint);
  // the first line as a touch screen's player and a mouse and keyboard's read it
  const T hints[3] = {T::HintShoot, T::HintShootClick, T::HintPuffer};
  const char* names[3] = {"HintLine1", "HintLine1Pointer", "HintLine2"};
  GameObject* lines[3] = {};
  for (int i = 0; i < 3; ++i) {
    auto& line = e.CreateObject(names[i], &hintLines);
    line.transform().setLocalPosition({0, i < 2 ? -0.55f : -1.3f, -5});
    AddLettering(line, game::TextOf(hints[i], en), i < 2 ? 0.55f : 0.62f, order::kTexts,
                 Lettering(i < 2 ? palette::kCream : palette::kLime));
    lines[i] = &line;
  }
  auto& firstGames = hint.AddComponent<game::FirstGamesHint>();
  firstGames.Line = Ref<GameObject>(hintLines);
  firstGames.TouchWords = Ref<GameObject>(*lines[0]);
  firstGames.PointerWords = Ref<GameObject>(*lines[1]);
  firstGames.LivesLabel = Ref<GameObject>(*hud.livesLabel);

  auto& fire = BuildFireworks(e, t);
  GameObject& result = BuildResult(e, *point, *hud.clock, en);
  auto& end = BuildGameOverText(e, game::TextOf(T::GameOver, en), palette::kRed, result, fire);
  GameObject& over = end.gameObject();
  // one line under the picture says why the game ended
  auto& why = e.CreateObject("Reason", &over);
  why.transform().setLocalPosition({0, -1.5f, 0});
  auto& reason = over.AddComponent<game::GameOverReason>();
  reason.Line = Ref<SpriteRenderer>(why.AddComponent<SpriteRenderer>(nullptr, Vec2{0, 0.75f}, order::kTexts));
  reason.Cover = Ref<SpriteRenderer>(over.GetComponent<SpriteRenderer>());
  reason.Poison = game::TextOf(T::ReasonPoison, en);
  reason.Missed = game::TextOf(T::ReasonMissed, en);
  reason.TimeUp = game::TextOf(T::ReasonTimeUp, en);
  reason.PoisonStyle = Lettering(palette::kLime);
  reason.OtherStyle = Lettering(palette::kCream);

  auto& lives = e.CreateObject("LifeControl");
  auto& life = lives.AddComponent<game::LifeControl>();
  for (int i = 0; i < 3; ++i) life.Cross[i] = Ref<GameObject>(hud.crosses[i]);
  firstGames.Lives = Ref<game::LifeControl>(life);
  life.EndText = Ref<GameObject>(over);

  auto& spawner = e.CreateObject("EnemyIns");
  auto& ins = spawner.AddComponent<game::EnemyIns>();
  ins.Insect = t.insects;
  ins.BounsChara = t.ufo;
  ins.BounsChara02 = t.ufoSmall;
  ins.Mash = t.mash;
  ins.BounsCharaWidth = 6;
  ins.BounsCharaMaxHight = 4;

  BuildGameMenus(e, {&result, result.FindChild("RetryButton")});
  // hidden from the start, so its behaviours first wake when the game has ended
  result.SetActive(false);
}

}  // namespace content
