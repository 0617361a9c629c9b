// The picture book's fifty fish (1 to 49 and 99): each a Look from the fish
// generator with one seed per number, apart from the few the game already knows
// by sight (its first targets, its spiky and armoured ones, the octopus and the
// poison puffer), which the book shows exactly as play does. Every generated fish
// differs from all the others in its colours, its pattern or its tail, and its
// name is made from those same three, so the name describes the fish.
#include <array>
#include <iterator>
#include <set>
#include <string>
#include <tuple>

#include "content/art/art.h"
#include "content/art/fish_maker.h"
#include "content/art/pictures.h"

namespace content {
namespace {

using fish::Look;
using fish::Rng;
using svg::Pt;

struct Scheme {
  const char* body;
  const char* mark;
  const char* en;
  const char* ja;
};

// Friendly colours around the good-fish accents, each with a contrasting mark.
constexpr Scheme kGoodSchemes[] = {
    {"#F5A623", "#FFF6E0", "Marmalade", "マーマレード"}, {"#F8D34A", "#3CC4B4", "Lemon", "レモン"},
    {"#3CC4B4", "#F8D34A", "Lagoon", "ラグーン"},        {"#F27A5E", "#FFF6E0", "Coral", "サンゴ"},
    {"#F49AC1", "#8E4FB8", "Blossom", "サクラ"},         {"#8FD14F", "#F8D34A", "Lime", "ライム"},
    {"#5BB8F0", "#FFF6E0", "Sky", "ソラ"},               {"#A98BE0", "#F8D34A", "Lilac", "フジ"},
    {"#E8574A", "#F8D34A", "Ruby", "ルビー"},            {"#7EDCC0", "#F5A623", "Mint", "ミント"},
    {"#F5A623", "#E8574A", "Tangerine", "ミカン"},       {"#F8D34A", "#F27A5E", "Banana", "バナナ"},
    {"#3CC4B4", "#2F7FA8", "Jade", "ヒスイ"},            {"#FFB38A", "#F27A5E", "Peach", "モモ"},
};

// Greys and steel blues: the colours a player learns to leave alone.
constexpr Scheme kBadSchemes[] = {
    {"#7D8A99", "#5B6675", "Slate", "ハガネ"},
    {"#4E6A8C", "#B9C7D6", "Steel", "スチール"},
    {"#5C6B80", "#8CA3BE", "Iron", "クロガネ"},
    {"#8C95A8", "#4E6A8C", "Storm", "アラシ"},
};

struct Word {
  const char* en;
  const char* ja;
};
// by fish::Pattern, for the patterns a catalogue fish can have
constexpr Word kPatternWords[] = {{"", ""},          {"Striped ", "シマ"},   {"Banded ", "オビ"},
                                  {"Spotted ", "ブチ"}, {"Lined ", "スジ"},    {"Caped ", "マント"},
                                  {"Freckled ", "ソバカス"}, {"Scaly ", "ウロコ"}, {"Plated ", "ヨロイ"}};
// by fish::Tail
constexpr Word kTailWords[] = {{"Snapper", "フタマタ"}, {"Fantail", "オウギ"}, {"Moonfin", "ミカヅキ"},
                               {"Boxtail", "ハコビレ"}, {"Veiltail", "ヒラヒラ"}};

// The fish the game already draws: kept as they are, named by hand.
struct Known {
  int number;
  FishRole role;
  const char* en;
  const char* ja;
};
constexpr Known kKnown[] = {
    {1, FishRole::Good, "Marmalade Fantail", "マーマレードオウギ"},
    {2, FishRole::Good, "Lemon Sailfin", "レモンホカケ"},
    {3, FishRole::Good, "Lagoon Dart", "ラグーンダート"},
    {7, FishRole::Bad, "Spiny Slate", "トゲトゲハガネ"},
    {13, FishRole::Bad, "Armoured Bream", "ヨロイダイ"},
    {34, FishRole::Octopus, "Jet Octopus", "ジェットダコ"},
    {44, FishRole::Poison, "Poison Puffer", "ドクフグ"},
    {99, FishRole::Golden, "Golden Veiltail", "オウゴンヒラヒラ"},
};
// generated with the bad fish's colours, spines and scowl
constexpr int kGeneratedBad[] = {21, 28, 38, 46};

const Known* KnownFish(int number) {
  for (const Known& k : kKnown)
    if (k.number == number) return &k;
  return nullptr;
}

bool IsGeneratedBad(int number) {
  for (int n : kGeneratedBad)
    if (n == number) return true;
  return false;
}

Look Generate(std::uint64_t seed, int number, bool bad, int& schemeOut) {
  Rng rng(seed * 0x2545F4914F6CDD1Dull + 0x51ED);
  Look l;
  l.seed = static_cast<std::uint64_t>(number);
  const int schemes = bad ? static_cast<int>(std::size(kBadSchemes)) : static_cast<int>(std::size(kGoodSchemes));
  schemeOut = rng.Pick(schemes);
  const Scheme& s = bad ? kBadSchemes[schemeOut] : kGoodSchemes[schemeOut];
  l.body = s.body;
  l.mark = s.mark;
  l.belly = svg::Tint(l.body, rng.Range(0.35, 0.55));
  l.fin = rng.Chance(0.6) ? svg::Shade(l.body, 0.15) : svg::Mix(l.body, l.mark, 0.55);

  l.noseX = rng.Range(9, 16);
  l.rootX = rng.Range(100, 114);
  l.topH = rng.Range(20, 31);
  l.botH = rng.Range(16, std::min(30.0, l.topH + 4));
  l.midY = 52 + 0.5 * (l.topH - l.botH) * 0.5;
  l.peak = rng.Range(0.3, 0.5);
  l.waist = rng.Range(0.18, 0.3);
  l.blunt = rng.Range(1.7, 3.0);

  l.tail = static_cast<fish::Tail>(rng.Pick(5));
  l.tailLen = rng.Range(26, std::min(40.0, 150.0 - l.rootX));
  if (l.tail == fish::Tail::Veil) l.tailLen = std::min(l.tailLen, (148.0 - l.rootX) / 1.15);
  l.tailSpread = rng.Range(0.8, 1.15);

  const int dorsal = rng.Pick(10);
  // No spines on the friendly pages: spines are how a player spots a bad fish.
  l.dorsal = dorsal < 5 ? fish::Dorsal::Sail : dorsal < 7 ? fish::Dorsal::Ridge
             : dorsal < 9 ? fish::Dorsal::Shark : fish::Dorsal::None;
  l.dorsalH = rng.Range(9, std::max(10.0, l.midY - l.topH - 8));
  l.dorsalFrom = rng.Range(0.22, 0.4);
  l.dorsalTo = rng.Range(0.62, 0.82);
  l.spines = 4 + rng.Pick(3);
  l.bellyFin = rng.Chance(0.75);

  l.pattern = static_cast<fish::Pattern>(rng.Pick(8));  // every pattern but the armour and the skull
  l.marks = 2 + rng.Pick(3);
  const int eye = rng.Pick(10);
  l.eye = eye < 5 ? fish::Eye::Round : eye < 8 ? fish::Eye::Big : eye < 9 ? fish::Eye::Sleepy : fish::Eye::Happy;
  l.eyeSize = rng.Range(0.95, 1.2);
  l.lashes = rng.Chance(0.25);
  const int mouth = rng.Pick(10);
  l.mouth = mouth < 6 ? fish::Mouth::Smile : mouth < 8 ? fish::Mouth::Open : fish::Mouth::Pout;
  l.blush = rng.Chance(0.45);

  if (bad) {
    // the same family, in its grumpy form: a crest of spines and a scowl
    l.dorsal = fish::Dorsal::Spines;
    l.spines = 5 + rng.Pick(3);
    l.dorsalH = std::max(l.dorsalH, 15.0);
    l.dorsalFrom = 0.18;
    l.dorsalTo = 0.84;
    const fish::Pattern grim[] = {fish::Pattern::Saddle, fish::Pattern::Bands, fish::Pattern::Plates,
                                  fish::Pattern::Stripes};
    l.pattern = grim[rng.Pick(4)];
    l.eye = fish::Eye::Mean;
    l.brows = true;
    l.mouth = fish::Mouth::Frown;
    l.lashes = false;
    l.blush = false;
  }
  return l;
}

// The last page of the book: a golden fish with a flowing veil tail.
Look GoldenLook() {
  Look l;
  l.seed = 99;
  l.body = "#F8D34A";
  l.belly = "#FFF1B0";
  l.fin = "#F5A623";
  l.mark = "#F5A623";
  l.tail = fish::Tail::Veil;
  l.tailLen = 30;
  l.rootX = 110;
  l.dorsal = fish::Dorsal::Sail;
  l.dorsalH = 18;
  l.topH = 26;
  l.midY = 54;
  l.pattern = fish::Pattern::Scales;
  l.eye = fish::Eye::Big;
  l.lashes = true;
  l.blush = true;
  return l;
}

struct Book {
  std::vector<FishEntry> entries;
  std::array<Look, 100> looks{};  // by number, for the generated ones
};

const Book& TheBook() {
  static const Book book = [] {
    Book b;
    // No two fish share a colour scheme and a tail, nor a name. The fish the game
    // draws itself take their places first.
    std::set<std::tuple<bool, int, int>> used = {{false, 0, static_cast<int>(fish::Tail::Fan)},
                                                 {false, 1, static_cast<int>(fish::Tail::Fork)},
                                                 {false, 2, static_cast<int>(fish::Tail::Crescent)},
                                                 {true, 0, static_cast<int>(fish::Tail::Fork)},
                                                 {true, 1, static_cast<int>(fish::Tail::Square)}};
    // nor a colour scheme and a pattern
    std::set<std::tuple<bool, int, int>> marked = {{false, 0, static_cast<int>(fish::Pattern::Bands)},
                                                   {false, 1, static_cast<int>(fish::Pattern::Stripes)},
                                                   {false, 2, static_cast<int>(fish::Pattern::Lateral)}};
    std::set<std::string> names;
    for (const Known& k : kKnown) names.insert(k.en);
    for (int number = 1; number <= 99; ++number) {
      if (number > 49 && number < 99) continue;
      if (const Known* k = KnownFish(number)) {
        b.entries.push_back({number, k->role, k->en, k->ja});
        if (k->role == FishRole::Golden) b.looks[number] = GoldenLook();
        continue;
      }
      const bool bad = IsGeneratedBad(number);
      // a fish that would repeat another's colours, pattern and tail draws again
      for (std::uint64_t attempt = 0;; ++attempt) {
        int scheme = 0;
        Look l = Generate(static_cast<std::uint64_t>(number) + attempt * 1000, number, bad, scheme);
        const auto key = std::make_tuple(bad, scheme, static_cast<int>(l.tail));
        const auto look = std::make_tuple(bad, scheme, static_cast<int>(l.pattern));
        if (used.count(key) || marked.count(look)) continue;
        const Scheme& s = bad ? kBadSchemes[scheme] : kGoodSchemes[scheme];
        const Word& pattern = kPatternWords[static_cast<int>(l.pattern)];
        const Word& tail = kTailWords[static_cast<int>(l.tail)];
        std::string en = std::string(bad ? "Spiny " : "") + pattern.en + s.en + " " + tail.en;
        std::string ja = std::string(bad ? "トゲ" : "") + pattern.ja + s.ja + tail.ja;
        if (!names.insert(en).second) continue;
        used.insert(key);
        marked.insert(look);
        b.entries.push_back({number, bad ? FishRole::Bad : FishRole::Good, en, ja});
        b.looks[number] = l;
        break;
      }
    }
    return b;
  }();
  return book;
}

bool InCatalogue(int number) { return (number >= 1 && number <= 49) || number == 99; }

// Draws fish `number` facing left into a 160 x 100 box at the document's origin.
void DrawCatalogueFish(svg::Doc& d, int number, int frame) {
  switch (number) {
    case 1:
    case 2:
    case 3:
      pictures::GoodFish(d, number, frame);
      return;
    case 7:
      pictures::BadFish(d, 1, frame);
      return;
    case 13:
      pictures::BadFish(d, 2, frame);
      return;
    case 34:
      pictures::Octopus(d, frame == 0 ? 1 : 3);
      return;
    case 44:
      // the puffer's own picture is 140 x 120: fitted into the fish box
      d.Open(svg::Translate(21.7, 0) + ' ' + svg::Scale(100.0 / 120, 100.0 / 120));
      pictures::Puffer(d, frame);
      d.Close();
      return;
    default:
      fish::Draw(d, fish::Catalogue(number), frame);
  }
}

// Rounded strokes for the digits of the card number, in a 10 x 16 cell.
svg::PathData Digit(char c, Pt o) {
  auto p = [&](double x, double y) { return o + Pt{x, y}; };
  svg::PathData d;
  switch (c) {
    case '0': d.M(p(5, 1)).C(p(0, 1), p(0, 15), p(5, 15)).C(p(10, 15), p(10, 1), p(5, 1)); break;
    case '1': d.M(p(2.5, 3.5)).L(p(5.5, 1)).L(p(5.5, 15)); break;
    case '2': d.M(p(1.5, 4)).Q(p(1.5, 1), p(5, 1)).Q(p(8.5, 1), p(8.5, 4.5)).Q(p(8.5, 7), p(5, 9.5)).L(p(1.5, 15)).L(p(8.5, 15)); break;
    case '3': d.M(p(1.5, 2.5)).Q(p(5, 0), p(8, 3)).Q(p(9, 7), p(4.5, 7.6)).Q(p(9.5, 8.4), p(8.6, 12.4)).Q(p(6, 16.6), p(1.5, 14)); break;
    case '4': d.M(p(7, 15)).L(p(7, 1)).L(p(1, 11)).L(p(9, 11)); break;
    case '5': d.M(p(8.5, 1)).L(p(2.2, 1)).L(p(1.6, 7.2)).Q(p(5, 5.4), p(7.6, 7.6)).Q(p(9.6, 10), p(8, 13.2)).Q(p(5.5, 16.6), p(1.5, 14.4)); break;
    case '6': d.M(p(8, 1.6)).Q(p(2, 0.6), p(1.6, 9)).Q(p(1.5, 15), p(5, 15)).Q(p(8.6, 15), p(8.6, 11)).Q(p(8.6, 7.4), p(5, 7.4)).Q(p(2, 7.4), p(1.7, 10.4)); break;
    case '7': d.M(p(1.5, 1)).L(p(8.5, 1)).L(p(4, 15)); break;
    case '8':
      d.M(p(5, 7.6)).C(p(0.5, 7.6), p(0.5, 1), p(5, 1)).C(p(9.5, 1), p(9.5, 7.6), p(5, 7.6));
      d.C(p(-0.2, 7.6), p(-0.2, 15), p(5, 15)).C(p(10.2, 15), p(10.2, 7.6), p(5, 7.6));
      break;
    case '9': d.M(p(2, 14.4)).Q(p(8, 15.4), p(8.4, 7)).Q(p(8.5, 1), p(5, 1)).Q(p(1.4, 1), p(1.4, 5)).Q(p(1.4, 8.6), p(5, 8.6)).Q(p(8, 8.6), p(8.3, 5.6)); break;
    default: break;
  }
  return d;
}

void DrawNumber(svg::Doc& d, int number, Pt centre, double height) {
  const char text[3] = {static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10), 0};
  const double k = height / 16, w = 11 * k;
  d.Open(svg::Translate(centre.x - w, centre.y - height / 2) + ' ' + svg::Scale(k, k));
  for (int i = 0; i < 2; ++i) {
    const svg::PathData g = Digit(text[i], {i * 11.0, 0});
    d.Path(g, svg::Line(svg::kInk, 5.2));
    d.Path(g, svg::Line("#FFF6E0", 2.4));
  }
  d.Close();
}

}  // namespace

namespace fish {

Look Catalogue(int number) {
  if (number < 0 || number >= 100) return Look{};
  return TheBook().looks[number];
}

}  // namespace fish

const std::vector<FishEntry>& FishCatalogue() { return TheBook().entries; }

const FishEntry* FindCatalogueFish(int number) {
  for (const FishEntry& e : FishCatalogue())
    if (e.number == number) return &e;
  return nullptr;
}

std::string FishSvg(int number, int frame) {
  if (frame < 0 || frame > 1 || !InCatalogue(number)) return {};
  svg::Doc d(160, 100);
  DrawCatalogueFish(d, number, frame);
  return d.Finish();
}

std::string FishCardSvg(int number) {
  const FishEntry* fish = FindCatalogueFish(number);
  if (!fish) return {};
  svg::Doc d(480, 360);
  const bool bad = fish->role == FishRole::Bad || fish->role == FishRole::Poison;
  const std::string band = bad ? "#B9C7D6" : fish->role == FishRole::Golden ? "#F8D34A" : "#8FD3EE";
  d.Rect(14, 20, 456, 334, 30, svg::Fill(svg::kInk, 0.25));  // the card's shadow
  d.Rect(10, 10, 456, 334, 30, svg::Ink("#FFF6E0", 6));
  // the window the fish swims in, and the name plate under it
  d.Rect(30, 30, 416, 230, 20, svg::Ink(svg::Tint(band, 0.55), 4));
  for (const Pt b : {Pt{400, 70}, Pt{418, 100}, Pt{392, 118}, Pt{70, 220}}) d.Circle(b, 6, svg::Ink("#FFFFFF", 2.5));
  d.Rect(30, 272, 416, 56, 18, svg::Ink(band, 4));
  d.Open(svg::Translate(70, 40) + ' ' + svg::Scale(2.1, 2.1));
  DrawCatalogueFish(d, number, 0);
  d.Close();
  // the number in a badge over the window's corner
  d.Circle({56, 52}, 34, svg::Ink(bad ? "#7D8A99" : "#F5A623", 5));
  DrawNumber(d, number, {57, 52}, 30);
  return d.Finish();
}

}  // namespace content
