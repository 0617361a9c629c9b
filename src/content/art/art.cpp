/*
 * Turns a picture's name into SVG text. A compile-time table pairs the name and view box size with
 * a drawing function; ArtSvg finds the row, opens a document of that size, lets the row draw into
 * it and returns the finished text. A name the table lacks is then tried as a picture-book fish or
 * card, whose number is read out of the name itself. The listing and the aspect lookup use a copy
 * of the table's names and sizes, so they draw nothing and do not know the book's pictures.
 * Nothing here changes at run time, so the calls need no order.
 */
#include "content/art/art.h"

#include <array>
#include <iterator>

#include "content/art/pictures.h"
#include "content/art/svg_writer.h"

namespace content {
namespace {

using pictures::CamelPose;
using pictures::TimeOfDay;

// One row of the table. It holds only plain values and pointers, which lets the whole table be
// constexpr.
struct Recipe {
  // The size becomes the view box, but the drawing function does not receive it as an argument.
  // AppIcon, for one, places its shapes by fixed coordinates for a 256 x 256 box, so changing its
  // row alone would crop or pad the picture and not rescale it.
  ArtInfo info;
  // A bare function pointer, so a row can name a function that takes just the document, or use a
  // lambda that captures nothing. Pictures that need a pose, frame, colour or pressed state have
  // it written as a constant inside such a lambda.
  void (*draw)(svg::Doc&);
};

// The game looks pictures up by these names and relies on their sizes and on
// which way they face, so the table is the one place both are written down.
constexpr Recipe kRecipes[] = {
    {{"bg_morning", 1334, 750}, [](svg::Doc& d) { pictures::Background(d, TimeOfDay::Morning); }},
    {{"bg_noon", 1334, 750}, [](svg::Doc& d) { pictures::Background(d, TimeOfDay::Noon); }},
    {{"bg_sunset", 1334, 750}, [](svg::Doc& d) { pictures::Background(d, TimeOfDay::Sunset); }},
    {{"bg_night", 1334, 750}, [](svg::Doc& d) { pictures::Background(d, TimeOfDay::Night); }},
    {{"cloud", 240, 100}, pictures::Cloud},
    {{"turret_barrel", 240, 80}, pictures::TurretBarrel},
    {{"turret_base", 200, 120}, pictures::TurretBase},
    {{"turret_base_sp_1", 220, 120}, [](svg::Doc& d) { pictures::TurretBaseSpecial(d, 0); }},
    {{"turret_base_sp_2", 220, 120}, [](svg::Doc& d) { pictures::TurretBaseSpecial(d, 40); }},
    {{"turret_base_sp_3", 220, 120}, [](svg::Doc& d) { pictures::TurretBaseSpecial(d, 80); }},
    {{"bullet", 40, 64}, pictures::Bullet},
    {{"fish_good_1_a", 160, 100}, [](svg::Doc& d) { pictures::GoodFish(d, 1, 0); }},
    {{"fish_good_1_b", 160, 100}, [](svg::Doc& d) { pictures::GoodFish(d, 1, 1); }},
    {{"fish_good_2_a", 160, 100}, [](svg::Doc& d) { pictures::GoodFish(d, 2, 0); }},
    {{"fish_good_2_b", 160, 100}, [](svg::Doc& d) { pictures::GoodFish(d, 2, 1); }},
    {{"fish_good_3_a", 160, 100}, [](svg::Doc& d) { pictures::GoodFish(d, 3, 0); }},
    {{"fish_good_3_b", 160, 100}, [](svg::Doc& d) { pictures::GoodFish(d, 3, 1); }},
    {{"fish_bad_1_a", 160, 100}, [](svg::Doc& d) { pictures::BadFish(d, 1, 0); }},
    {{"fish_bad_1_b", 160, 100}, [](svg::Doc& d) { pictures::BadFish(d, 1, 1); }},
    {{"fish_bad_2_a", 160, 100}, [](svg::Doc& d) { pictures::BadFish(d, 2, 0); }},
    {{"fish_bad_2_b", 160, 100}, [](svg::Doc& d) { pictures::BadFish(d, 2, 1); }},
    {{"puffer_a", 140, 120}, [](svg::Doc& d) { pictures::Puffer(d, 0); }},
    {{"puffer_b", 140, 120}, [](svg::Doc& d) { pictures::Puffer(d, 1); }},
    {{"ufo", 200, 110}, pictures::Ufo},
    {{"ufo_small", 120, 70}, pictures::UfoSmall},
    {{"ufo_afterimage", 200, 70}, pictures::UfoAfterimage},
    {{"cross", 100, 100}, pictures::Cross},
    {{"cross_slot", 100, 100}, pictures::CrossSlot},
    {{"particle_soft", 64, 64}, pictures::ParticleSoft},
    {{"particle_star", 64, 64}, pictures::ParticleStar},
    {{"particle_drop", 32, 48}, pictures::ParticleDrop},
    {{"particle_ring", 64, 64}, pictures::ParticleRing},
    {{"marker", 60, 100}, pictures::Marker},
    {{"touch_area", 300, 300}, pictures::TouchArea},
    {{"panel_result", 900, 600}, pictures::PanelResult},
    {{"badge_newrecord", 260, 110}, pictures::BadgeNewRecord},
    {{"button", 280, 110}, [](svg::Doc& d) { pictures::Button(d, false); }},
    {{"button_pressed", 280, 110}, [](svg::Doc& d) { pictures::Button(d, true); }},
    {{"icon_retry", 64, 64}, pictures::IconRetry},
    {{"icon_menu", 64, 64}, pictures::IconMenu},
    {{"score_plate", 360, 90}, pictures::ScorePlate},
    {{"rank_star", 120, 120}, pictures::RankStar},
    {{"crown_gold", 150, 120}, pictures::CrownGold},
    {{"crown_silver", 150, 120}, pictures::CrownSilver},
    {{"vs_frame", 340, 200}, pictures::VsFrame},
    {{"player_plate", 360, 90}, pictures::PlayerPlate},
    {{"key_cap", 80, 80}, pictures::KeyCap},
    {{"camel_walk_1", 160, 120}, [](svg::Doc& d) { pictures::Camel(d, CamelPose::StepA, 0); }},
    {{"camel_walk_2", 160, 120}, [](svg::Doc& d) { pictures::Camel(d, CamelPose::StepB, 0); }},
    {{"camel_sit", 160, 120}, [](svg::Doc& d) { pictures::Camel(d, CamelPose::Sit, 0); }},
    {{"camel_fall_1", 160, 120}, [](svg::Doc& d) { pictures::Camel(d, CamelPose::Stumble, 0); }},
    {{"camel_fall_2", 160, 120}, [](svg::Doc& d) { pictures::Camel(d, CamelPose::Topple, 0); }},
    {{"camel_fall_3", 160, 120}, [](svg::Doc& d) { pictures::Camel(d, CamelPose::Down, 0); }},
    {{"camelb_walk_1", 160, 120}, [](svg::Doc& d) { pictures::Camel(d, CamelPose::StepA, 1); }},
    {{"camelb_walk_2", 160, 120}, [](svg::Doc& d) { pictures::Camel(d, CamelPose::StepB, 1); }},
    {{"camelb_sit", 160, 120}, [](svg::Doc& d) { pictures::Camel(d, CamelPose::Sit, 1); }},
    {{"camelb_fall_1", 160, 120}, [](svg::Doc& d) { pictures::Camel(d, CamelPose::Stumble, 1); }},
    {{"camelb_fall_2", 160, 120}, [](svg::Doc& d) { pictures::Camel(d, CamelPose::Topple, 1); }},
    {{"camelb_fall_3", 160, 120}, [](svg::Doc& d) { pictures::Camel(d, CamelPose::Down, 1); }},
    {{"high_point", 80, 100}, pictures::HighPoint},
    {{"octopus_1", 160, 100}, [](svg::Doc& d) { pictures::Octopus(d, 1); }},
    {{"octopus_2", 160, 100}, [](svg::Doc& d) { pictures::Octopus(d, 2); }},
    {{"octopus_3", 160, 100}, [](svg::Doc& d) { pictures::Octopus(d, 3); }},
    {{"octopus_4", 160, 100}, [](svg::Doc& d) { pictures::Octopus(d, 4); }},
    {{"firefly", 48, 40}, pictures::Firefly},
    {{"firefly_halo", 64, 64}, pictures::FireflyHalo},
    {{"school_fish", 80, 50}, pictures::SchoolFish},
    {{"crab", 100, 70}, pictures::Crab},
    {{"tumbleweed", 100, 100}, pictures::Tumbleweed},
    {{"lantern", 60, 114}, pictures::Lantern},
    {{"book_bg", 1334, 750}, pictures::BookBackground},
    {{"help_card", 480, 360}, pictures::HelpCard},
    {{"button_close", 64, 64}, pictures::CloseButton},
    {{"firework_rocket", 24, 48}, pictures::FireworkRocket},
    {{"app_icon", 256, 256}, pictures::AppIcon},
    // the menus
    {{"button_teal", 280, 110}, [](svg::Doc& d) { pictures::ButtonTeal(d, false); }},
    {{"button_teal_pressed", 280, 110}, [](svg::Doc& d) { pictures::ButtonTeal(d, true); }},
    {{"button_red", 280, 110}, [](svg::Doc& d) { pictures::ButtonRed(d, false); }},
    {{"button_red_pressed", 280, 110}, [](svg::Doc& d) { pictures::ButtonRed(d, true); }},
    {{"button_purple", 280, 110}, [](svg::Doc& d) { pictures::ButtonPurple(d, false); }},
    {{"button_purple_pressed", 280, 110}, [](svg::Doc& d) { pictures::ButtonPurple(d, true); }},
    {{"round_button", 120, 120}, [](svg::Doc& d) { pictures::RoundButton(d, false); }},
    {{"round_button_pressed", 120, 120}, [](svg::Doc& d) { pictures::RoundButton(d, true); }},
    {{"focus_frame", 320, 150}, pictures::FocusFrame},
    {{"focus_round", 150, 150}, pictures::FocusRound},
    {{"focus_card", 380, 460}, pictures::FocusCard},
    {{"icon_pause", 64, 64}, pictures::IconPause},
    {{"icon_play", 64, 64}, pictures::IconPlay},
    {{"icon_help", 64, 64}, pictures::IconHelp},
    {{"icon_share", 64, 64}, pictures::IconShare},
    {{"icon_book", 64, 64}, pictures::IconBook},
    {{"icon_sound_on", 64, 64}, pictures::IconSoundOn},
    {{"icon_sound_off", 64, 64}, pictures::IconSoundOff},
    {{"icon_close", 64, 64}, pictures::IconClose},
    {{"sound_on_button", 120, 120}, [](svg::Doc& d) { pictures::SoundButton(d, true, false); }},
    {{"sound_on_button_pressed", 120, 120}, [](svg::Doc& d) { pictures::SoundButton(d, true, true); }},
    {{"sound_off_button", 120, 120}, [](svg::Doc& d) { pictures::SoundButton(d, false, false); }},
    {{"sound_off_button_pressed", 120, 120}, [](svg::Doc& d) { pictures::SoundButton(d, false, true); }},
    {{"icon_next", 64, 64}, pictures::IconNext},
    {{"icon_store", 64, 64}, pictures::IconStore},
    {{"icon_players", 64, 64}, pictures::IconPlayers},
    {{"icon_dev", 64, 64}, pictures::IconDev},
    {{"panel_menu", 640, 600}, pictures::PanelMenu},
    {{"panel_help", 1060, 640}, pictures::PanelHelp},
    {{"panel_select", 340, 420}, pictures::PanelSelect},
    {{"shutter_up", 1334, 400}, pictures::ShutterUp},
    {{"shutter_down", 1334, 400}, pictures::ShutterDown},
    {{"swing_arc", 200, 120}, pictures::SwingArc},
    {{"poison_mark", 100, 100}, pictures::PoisonMark},
};

// The infos have to lie side by side for ArtNames to return a span of them, and in kRecipes each
// is followed by a draw pointer. This copy is built at compile time in the table's order and takes
// its length from the table, so a new row shows up here by itself.
constexpr auto kNames = [] {
  std::array<ArtInfo, std::size(kRecipes)> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kRecipes[i].info;
  return names;
}();

// The picture book's fish by name: "fish_07_a" and "fish_07_b" swim, "card_07" is
// the large card.
std::string CatalogueSvg(std::string_view name) {
  // Accepts exactly two decimal digits: "07" gives 0 * 10 + 7 = 7, while "7" or "x7" gives -1.
  // That lies outside the book's numbers, so a malformed name ends as an empty picture like any
  // number out of range.
  auto number = [](std::string_view digits) {
    if (digits.size() != 2 || digits[0] < '0' || digits[0] > '9' || digits[1] < '0' || digits[1] > '9') return -1;
    return (digits[0] - '0') * 10 + (digits[1] - '0');
  };
  // The length is tested first, since name[7] and name[8] may only be read when nine characters
  // are there. In "fish_07_b" the digits stand at 5 and 6, the second underscore at 7 and the
  // frame letter at 8, which gives fish 7, frame 1. "fish_50_a" fits the pattern too, and is left
  // to FishSvg to turn down.
  if (name.size() == 9 && name.substr(0, 5) == "fish_" && name[7] == '_' && (name[8] == 'a' || name[8] == 'b'))
    return FishSvg(number(name.substr(5, 2)), name[8] == 'a' ? 0 : 1);
  // Cards have no frame letter, so the name ends after the digits: "card_07" is seven characters,
  // and "card_7" falls through to the empty result.
  if (name.size() == 7 && name.substr(0, 5) == "card_") return FishCardSvg(number(name.substr(5, 2)));
  return {};
}

}  // namespace

// The span views a constant with static storage, so callers may keep it for as long as the program
// runs.
std::span<const ArtInfo> ArtNames() { return kNames; }

// Returns 0 for an unlisted name, so a caller that divides by the result has to check for that
// first.
float ArtAspect(std::string_view name) {
  // The comparison is by content, not by pointer. Both sides are made float before dividing: 1334
  // x 750 gives about 1.78, where integer division would give 1.
  for (const ArtInfo& a : kNames)
    if (name == a.name) return static_cast<float>(a.width) / static_cast<float>(a.height);
  return 0;
}

// Draws the picture anew on each call and keeps no result, so a caller that needs the text often
// should hold on to it.
std::string ArtSvg(std::string_view name) {
  for (const Recipe& r : kRecipes) {
    if (name != r.info.name) continue;
    // A fresh document per call, so no shapes or gradient ids carry over from one picture to the
    // next.
    svg::Doc d(r.info.width, r.info.height);
    r.draw(d);
    return d.Finish();
  }
  // Reached only when no row matched, so a table name would win over a book name spelled the same.
  return CatalogueSvg(name);
}

}  // namespace content
