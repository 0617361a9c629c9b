// "GameScene2P" and "GameScene4P": two or four players round one screen, as round a
// phone laid flat on a table. The seats face each other across the field: the first
// (and in four-player play the second) along the bottom edge, the others along the
// top, their turrets and their pieces of the HUD turned to face them. Fish cross the
// middle band from both sides at a fixed pace; the game clock ends the game, and the
// result ranks the players' frames with the winner crowned.
#include "content/versus_scene.h"

#include <array>
#include <string>

#include "audio/audio_manager.h"
#include "autoplay/auto_play.h"
#include "content/bot.h"
#include "content/game_scene.h"
#include "content/kit.h"
#include "content/menus.h"
#include "content/templates.h"
#include "content/world_scenery.h"
#include "core/define.h"
#include "core/game_manager.h"
#include "core/versus_seats.h"
#include "core/texts.h"
#include "effects/fireworks.h"
#include "enemies/enemy_ins_vs.h"
#include "flow/game_over_text.h"
#include "flow/start_count.h"
#include "flow/time_counter.h"
#include "results/rank_sort_ins.h"
#include "results/result_intro.h"
#include "results/vs_result_text.h"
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

constexpr float kSeatY = 4.55f;  // the bases stand this far from the middle, at the bottom and top edges
constexpr float kUiPerUnit = kReferenceWidth / (game::PlayArea::RIGHT - game::PlayArea::LEFT);
constexpr float kGameSeconds = 60;
// the pace: a wave (one or two fish) every so many seconds, the same all game
constexpr float kWaveEvery2P = 1.8f, kWaveEvery4P = 1.8f;
constexpr uint64_t kCpuSeed = 0x5EA7;
constexpr size_t kFriendlyKinds = 5;
constexpr int kCpuTouchIds = 4000, kCpuTouchIdsEach = 100;  // the templates' friendly fish come first

// What each seat is: where its base stands, whether it faces down from the top edge,
// and its fire key. Its colour is palette::kSeats'; each seat's pieces also carry
// its number.
struct SeatInfo {
  Vec2 at;
  bool top;
  const char* key;
};
// Keys far apart on the keyboard, each near its seat's corner of the table: Z bottom
// left, M bottom right, P top right, Q top left (two players: Z and P).
constexpr std::array<SeatInfo, 2> kSeats2{{{{0, -kSeatY}, false, "z"}, {{0, kSeatY}, true, "p"}}};
constexpr std::array<SeatInfo, 4> kSeats4{{{{-5, -kSeatY}, false, "z"},
                                           {{5, -kSeatY}, false, "m"},
                                           {{5, kSeatY}, true, "p"},
                                           {{-5, kSeatY}, true, "q"}}};

struct SeatParts {
  GameObject* turret = nullptr;  // carries the LaserIns and the Point
  game::Point* point = nullptr;
  unsigned colour = 0;
};

std::string Num(int n) { return std::to_string(n); }
// each frame's own part of its digit images' names
constexpr std::array<const char*, 4> kFrameTypes{"P1", "P2", "P3", "P4"};

// `controller`: which controller plugged in fires the seat, in the order they came;
// none (-1) for a computer's seat, which takes no keys either
SeatParts BuildSeat(Engine& e, const GameTemplates& t, int n, const SeatInfo& s, float areaWidth, int controller) {
  SeatParts parts;
  parts.colour = palette::kSeats[n - 1];
  auto& base = e.CreateObject("Battery" + Num(n));
  base.transform().setLocalPosition({s.at.x, s.at.y, 1});
  if (s.top) base.transform().setLocalEulerAngles({0, 0, 180});
  SpriteChild(base, "Dodai", "turret_base", {1.7f, 1.02f}, {0, -0.25f, 0}, order::kTurret + 1);

  // the barrel's angles are the world's: a seat at the top swings through the lower half
  Barrel barrel = BuildBarrel(base, "Syringe" + Num(n), t, s.top ? 270.0f : 90.0f);
  barrel.laser->Player = n;
  barrel.point->Player = n;
  parts.turret = barrel.turret;
  parts.point = barrel.point;

  // the touch area, its halo in the seat's colour: the turret's trim
  auto& button = BuildShotArea(base, "ShotArea" + Num(n), *barrel.laser, areaWidth, Color::Hex(parts.colour, 0.9f), {s.key});
  auto* keys = button.gameObject().GetComponent<game::FireKey>();
  keys->Player = controller;
  keys->setEnabled(controller >= 0);
  return parts;
}

// A seat's piece of the HUD: its plate with number and score beside the turret, on
// the side away from the middle, and its fire key on the other side. A seat at the
// top edge has its pieces turned half round, to read from its own side of the table:
// the layout is the same round the middle, so each top seat sees what the seat
// opposite sees.
void BuildSeatHud(GameObject& canvas, int n, const SeatInfo& s, const SeatParts& seat, bool computer, bool four) {
  const Vec2 ui{s.at.x * kUiPerUnit, s.at.y * kUiPerUnit};
  const float outward = (s.at.x < 0 || (s.at.x == 0 && !s.top)) ? -1.0f : 1.0f;
  const float plateX = four ? ui.x + outward * 188 : ui.x + outward * 290;
  const float y = s.top ? 335.0f : -335.0f;

  constexpr Vec2 kPlate{250, 76};
  auto& plate = UiObject(canvas, "ScorePlate" + Num(n), {plateX, y});
  if (s.top) plate.transform().setLocalEulerAngles({0, 0, 180});
  UiImage(plate, "player_plate", kPlate).color = Color::Hex(seat.colour);
  auto& label = UiObject(plate, "PlayerLabel", {-108, 2});
  UiText(label, Num(n) + "P", 30, TextAlign::Left, Lettering(palette::kCream));
  if (computer) {
    auto& cpu = UiObject(plate, "CpuLabel", {-108, 52});
    UiText(cpu, game::TextOf(canvas.engine(), T::Cpu), 24, TextAlign::Left, Lettering(palette::kCream));
  }
  auto& value = UiObject(plate, "Score" + Num(n), {108, 0});
  UiText(value, "0", 44, TextAlign::Right, Lettering());
  seat.point->NumSp = Ref<game::NumberSprite>(value.AddComponent<game::NumberSprite>());

  if (computer) return;  // its keys fire nothing
  auto& key = UiObject(canvas, "FireKeyLabel" + Num(n), {ui.x - outward * 150, y});
  if (s.top) key.transform().setLocalEulerAngles({0, 0, 180});
  UiImage(key, "key_cap", {60, 60}).color = Color::Hex(seat.colour);
  auto& letter = UiObject(key, "Key", {0, 4});
  std::string k = s.key;
  for (auto& c : k) c = static_cast<char>(c - 'a' + 'A');
  UiText(letter, k, 32, TextAlign::Center, Lettering());
}

// One of the two result layouts: a frame per player in ranked rows, the crowns by
// place at the rows' left, and the sort after the frames (so their scores are taken
// before it reads them).
GameObject& BuildResultLayout(GameObject& panel, const char* name, bool big, const std::vector<SeatParts>& seats,
                              const std::array<Picture, 10>& digits) {
  auto& layout = UiObject(panel, name, {0, 0});
  const std::array<float, 4> rows = big ? std::array<float, 4>{78, -50, 0, 0} : std::array<float, 4>{128, 50, -28, -106};
  const Vec2 frameSize = big ? Vec2{560, 104} : Vec2{540, 72};
  const Vec2 digitSize = big ? Vec2{44, 64} : Vec2{32, 48};
  const Vec2 crownSize = big ? Vec2{90, 72} : Vec2{70, 56};
  constexpr float kFrameX = 40, kPlaces = 6;
  std::vector<Ref<GameObject>> frames;
  for (size_t i = 0; i < seats.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    auto& frame = UiObject(layout, "ResultFrameP" + Num(n), {kFrameX, rows[i]});
    UiImage(frame, "vs_frame", frameSize).color = Color::Hex(seats[i].colour);
    auto& label = UiObject(frame, "PlayerLabel", {-frameSize.x / 2 + 60, 2});
    UiText(label, Num(n) + "P", big ? 46 : 34, TextAlign::Center, Lettering(palette::kCream));
    auto& text = frame.AddComponent<game::VSResultText>();
    text.Launcher = Ref<GameObject>(seats[i].turret);
    text.NumSprite = digits;
    text.Type = kFrameTypes[i];
    for (int k = 0; k < kPlaces; ++k) {
      auto& place = UiObject(frame, game::VSResultText::PlaceName(text.Type, k),
                             {frameSize.x / 2 - 44 - k * (digitSize.x + 2), -2});
      place.AddComponent<UIImage>(digits[0], digitSize);
    }
    frames.emplace_back(frame);
  }
  const float crownX = kFrameX - frameSize.x / 2 - crownSize.x / 2 - 4;
  auto& gold = UiObject(layout, "Gold", {crownX, rows[0]});
  UiImage(gold, "crown_gold", crownSize);
  std::vector<Ref<GameObject>> silver;
  for (size_t i = 0; i < seats.size(); ++i) {
    auto& s = UiObject(layout, "Silver" + Num(static_cast<int>(i) + 1), {crownX, rows[i]});
    UiImage(s, "crown_silver", crownSize);
    silver.emplace_back(s);
  }
  auto& ranking = UiObject(layout, "Ranking", {0, 0});
  auto& sort = ranking.AddComponent<game::RankSortIns>();
  sort.Frame = frames;
  sort.Gold = Ref<GameObject>(gold);
  sort.Silber = silver;
  sort.Length = static_cast<int>(seats.size());
  layout.SetActive(false);
  return layout;
}

GameObject& BuildResult(Engine& e, const std::vector<SeatParts>& seats, const std::array<Picture, 10>& digits, bool en) {
  ResultShell shell = BuildResultShell(e, {0, -10}, {780, 520}, 202, 58, en);
  GameObject& result = *shell.result;
  GameObject& panel = *shell.panel;

  auto& two = BuildResultLayout(panel, "Result2", true, {seats.begin(), seats.begin() + std::min<long>(2, static_cast<long>(seats.size()))}, digits);
  auto& four = BuildResultLayout(panel, "Result4", false, seats, digits);
  auto& select = result.AddComponent<game::VsResultSelect>();
  select.Result2 = Ref<GameObject>(two);
  select.Result4 = Ref<GameObject>(four);

  BuildRetryButton(panel, {170, -198}, {230, 86}, en);
  return result;
}

}  // namespace

void BuildVersusScene(Engine& e, const Settings& settings, int players) {
  const bool four = players == 4;
  const bool en = game::Define::IsEnglishLanguage(e);
  GameTemplates t = MakeGameTemplates(e);
  BuildPersistent(e, settings);
  // The layout name is this scene's own, and so are the versus flags: a versus game
  // started here straight from the command line or the title's demo never passed the
  // player-count choice that sets them.
  auto gm = game::GameManager::Instance(e);
  gm->Type = four ? "Type4VS" : "Type2BVS";
  gm->Vs = true;
  gm->VsMode = true;

  BuildCameraAndScreen(e);
  BuildTimeOfDay(e);

  std::array<Picture, 10> digits{};
  for (int d = 0; d < 10; ++d) digits[static_cast<size_t>(d)] = e.assets().Text(Num(d), Lettering());

  const auto& seatInfo = e.ClassState<game::VersusSeats>();
  // the game's own player over every seat (--autoplay, the demo) leaves no seat to a CPU of its own
  bool everySeatPlayed = false;
  e.ForEachObjectOfType<game::AutoPlay>([&](game::AutoPlay& bot) { everySeatPlayed |= bot.Seat.empty(); });

  auto& canvas = Layer(e, "HUD", 0);
  std::vector<SeatParts> seats;
  int people = 0;  // the controllers go to the people's seats in turn: the first plugged in to the first
  for (int n = 1; n <= players; ++n) {
    const SeatInfo& s = four ? kSeats4[static_cast<size_t>(n - 1)] : kSeats2[static_cast<size_t>(n - 1)];
    const bool computer = !everySeatPlayed && seatInfo.IsComputer(n - 1);
    seats.push_back(BuildSeat(e, t, n, s, four ? 6.5f : 9.0f, computer ? -1 : people++));
    BuildSeatHud(canvas, n, s, seats.back(), computer, four);
    if (!computer) continue;
    auto& cpu = e.CreateObject("Cpu" + Num(n));
    auto& bot = cpu.AddComponent<game::AutoPlay>();
    ConfigureBot(bot, seatInfo.cpuErrorMs[static_cast<size_t>(n - 1)], kCpuSeed + static_cast<uint64_t>(n));
    bot.Seat = "ShotArea" + Num(n);
    bot.RetryAfterResult = false;
    // a range of touch ids of its own, so two computer seats never tap as one finger
    bot.FirstTouchId = kCpuTouchIds + kCpuTouchIdsEach * n;
  }

  // the game clock at the left edge, between the seats
  auto& clockPlate = UiObject(canvas, "TimePlate", {-598, 0});
  UiImage(clockPlate, "key_cap", {120, 96});
  auto& clock = clockPlate.AddComponent<game::TimeCounter>();
  auto& ones = UiObject(clockPlate, "Ones", {20, 2});
  auto& onesImage = ones.AddComponent<UIImage>(digits[0], Vec2{40, 58});
  auto& tens = UiObject(clockPlate, "Tens", {-20, 2});
  auto& tensImage = tens.AddComponent<UIImage>(digits[0], Vec2{40, 58});
  clock.CountObj = {Ref<UIImage>(onesImage), Ref<UIImage>(tensImage)};
  clock.NumberSp.assign(digits.begin(), digits.end());
  clock.FirstNum = Ref<GameObject>(ones);
  clock.Timer = kGameSeconds;

  BuildJudgeAndCountdown(e, t, en, 0);

  auto& fire = BuildFireworks(e, t);
  GameObject& result = BuildResult(e, seats, digits, en);
  auto& end = BuildGameOverText(e, game::TextOf(T::TimeUp, en), palette::kYellow, result, fire);
  clock.Ent = Ref<game::GameOverText>(end);

  // Fish of every kind but the poison puffer: with it, a player ahead could end
  // everyone's game with one shot. The friendly kinds come twice as often as the bad.
  auto& spawner = e.CreateObject("EnemyInsVs");
  auto& ins = spawner.AddComponent<game::EnemyInsVs>();
  ins.Insect = t.insects;
  for (size_t i = 0; i < kFriendlyKinds && i < t.insects.size(); ++i) ins.Insect.push_back(t.insects[i]);
  ins.TimeInterval = four ? kWaveEvery4P : kWaveEvery2P;

  BuildGameMenus(e, {&result, result.FindChild("RetryButton"), {600, 0}, false});
  result.SetActive(false);
}

}  // namespace content
