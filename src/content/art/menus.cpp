// The menus' pictures: buttons with a pressed state, round icon buttons and their
// icons, the pause and help panels, the shutter and the player-count cards. Same
// recipe as the rest of the UI: a thick ink outline, a darker edge below the face,
// one shine on top.
#include <cmath>

#include "content/art/pictures.h"

namespace content::pictures {

namespace {

// The palette is shared by the pictures below as plain colour strings. Darker and lighter variants
// are derived where they are used, through Shade and Tint, so changing one value here recolours a
// face together with its edge and highlights.
constexpr const char* kCream = "#FFF6E0";
constexpr const char* kOrange = "#F5A623";
constexpr const char* kTeal = "#3CC4B4";
constexpr const char* kGold = "#F8D34A";
constexpr const char* kRed = "#E8574A";
constexpr const char* kPurple = "#8E4FB8";
constexpr const char* kLime = "#B6E04A";

// A panel: a drop shadow, a cream face with a coloured head band, an inner line.
void Panel(Doc& d, double w, double h, double band, const char* head) {
  // The face is inset by 12 at the sides, 10 at the top and 20 at the bottom, where the shadow
  // needs room. For a 640 by 600 panel it spans 12 to 628 across and 10 to 580 down, and the
  // shadow ends at 592.
  const double x = 12, y = 10, r = 44;
  w -= 24;
  h -= 30;
  d.Rect(x, y + 12, w, h, r, svg::Fill(svg::kInk, 0.25));
  d.Rect(x, y, w, h, r, svg::Fill(kCream));
  PathData top;
  // The band rounds its upper corners with the face's own radius and ends square below. The path
  // climbs from y + band to y + r, so band must be at least 44 or the sides would double back; the
  // callers pass 80, 96 and 100.
  top.M({x, y + band}).L({x, y + r}).A(r, r, false, true, {x + r, y});
  top.L({x + w - r, y}).A(r, r, false, true, {x + w, y + r}).L({x + w, y + band}).Z();
  d.Path(top, svg::Fill(head));
  d.Rect(x + 30, y + 14, w - 60, 14, 7, svg::Fill("#FFFFFF", 0.3));
  d.Rect(x, y + band - 12, w, 12, 0, svg::Fill(svg::Shade(head, 0.15)));
  d.Segment({x, y + band}, {x + w, y + band}, svg::Line(svg::kInk, 6));
  d.Rect(x + 26, y + band + 22, w - 52, h - band - 48, 24, svg::Line(svg::Shade(kCream, 0.14), 4));
  // The outline comes last because the band and its dark strip are filled right up to the face's
  // edge and would otherwise cover its inner half.
  d.Rect(x, y, w, h, r, svg::Line(svg::kInk, 10));
}

}  // namespace

// Only the face moves; the dark base stays at 20 to 104. Raised, the face spans 6 to 90 and shows
// 14 units of base beneath it, and pressed it spans 18 to 102 and shows 2. Shade and shine are
// placed from top, so they travel with it.
void MenuButton(Doc& d, const char* colour, bool pressed) {
  const double x = 8, w = 264, r = 38;
  const double top = pressed ? 18 : 6;
  d.Rect(x, 20, w, 84, r, svg::Ink(svg::Shade(colour, 0.32), 5));
  d.Rect(x, top, w, 84, r, svg::Ink(colour, 5));
  d.Rect(x + 10, top + 50, w - 20, 24, 12, svg::Fill(svg::Shade(colour, 0.1)));
  d.Rect(x + 22, top + 9, w - 44, 18, 9, svg::Fill("#FFFFFF", pressed ? 0.25 : 0.4));
  d.Rect(x, top, w, 84, r, svg::Line(svg::kInk, 5));
}

void ButtonTeal(Doc& d, bool pressed) { MenuButton(d, kTeal, pressed); }
void ButtonRed(Doc& d, bool pressed) { MenuButton(d, kRed, pressed); }
void ButtonPurple(Doc& d, bool pressed) { MenuButton(d, kPurple, pressed); }

// This works like the wide button: the base disc stays centred at y 64 while the face drops from
// 54 to 62. Everything on the face is offset from c to follow it.
void RoundButton(Doc& d, bool pressed) {
  const Pt c{60, pressed ? 62.0 : 54.0};
  d.Circle({60, 64}, 50, svg::Ink(svg::Shade(kCream, 0.35), 5));
  d.Circle(c, 50, svg::Ink(kCream, 5));
  d.Ellipse(c + Pt{0, 22}, 38, 16, svg::Fill(svg::Shade(kCream, 0.08)));
  d.Ellipse(c + Pt{-6, -28}, 26, 9, svg::Fill("#FFFFFF", pressed ? 0.4 : 0.7));
  d.Circle(c, 50, svg::Line(svg::kInk, 5));
}

// The keyboard's focus: a gold band in the ink outline of everything else, round a
// button drawn 20 units in from each edge of the picture.
void FocusFrame(Doc& d) {
  // One shape is stroked twice, wide ink and then narrower gold. The widths 13 and 7 leave 3 units
  // of ink showing on both sides of the gold, so the two shapes must stay identical.
  d.Rect(14, 12, 292, 126, 52, svg::Line(svg::kInk, 13));
  d.Rect(14, 12, 292, 126, 52, svg::Line(kGold, 7));
}

void FocusRound(Doc& d) {
  d.Circle({75, 74}, 66, svg::Line(svg::kInk, 13));
  d.Circle({75, 74}, 66, svg::Line(kGold, 7));
}

void FocusCard(Doc& d) {
  d.Rect(18, 16, 344, 426, 58, svg::Line(svg::kInk, 13));
  d.Rect(18, 16, 344, 426, 58, svg::Line(kGold, 7));
}

void IconPause(Doc& d) {
  d.Rect(14, 12, 13, 40, 5, svg::Ink(kTeal, 4));
  d.Rect(37, 12, 13, 40, 5, svg::Ink(kTeal, 4));
}

void IconPlay(Doc& d) {
  PathData p;
  p.M({18, 10}).L({52, 32}).L({18, 54}).Z();
  d.Path(p, svg::Ink(kTeal, 5));
}

void IconHelp(Doc& d) {
  PathData q;
  q.M({20, 22}).Q({20, 8}, {32, 8}).Q({46, 8}, {46, 21}).Q({46, 30}, {36, 34}).Q({32, 36}, {32, 42});
  d.Path(q, svg::Line(svg::kInk, 14));
  d.Path(q, svg::Line(kOrange, 7));
  // The dot's 3.5 outline matches the ink left along the hook, where a 14 stroke lies under a 7
  // one.
  d.Circle({32, 53}, 6, svg::Ink(kOrange, 3.5));
}

void IconShare(Doc& d) {
  const Pt a{16, 32}, b{46, 14}, c{46, 50};
  d.Segment(a, b, svg::Line(svg::kInk, 10));
  d.Segment(a, c, svg::Line(svg::kInk, 10));
  d.Segment(a, b, svg::Line(kTeal, 4));
  d.Segment(a, c, svg::Line(kTeal, 4));
  // The discs go on after the links, to hide the stroke ends and the joint at a.
  for (Pt p : {a, b, c}) d.Circle(p, 9, svg::Ink(kTeal, 4));
}

void IconBook(Doc& d) {
  PathData l, r;
  l.M({32, 16}).Q({20, 9}, {8, 12}).L({8, 50}).Q({20, 47}, {32, 54}).Z();
  // This page mirrors the left one about x = 32, and both share the spine from 16 to 54; move a
  // point on one page and its partner must move too.
  r.M({32, 16}).Q({44, 9}, {56, 12}).L({56, 50}).Q({44, 47}, {32, 54}).Z();
  d.Path(l, svg::Ink(kOrange, 4));
  d.Path(r, svg::Ink(svg::Tint(kOrange, 0.3), 4));
  // a small fish on the right page
  d.Ellipse({44, 31}, 7, 5, svg::Ink(kTeal, 2.5));
  PathData tail;
  tail.M({50, 31}).L({54, 27}).L({54, 35}).Z();
  d.Path(tail, svg::Ink(kTeal, 2.5));
}

void IconSound(Doc& d, bool on) {
  PathData spk;
  spk.M({8, 24}).L({20, 24}).L({34, 12}).L({34, 52}).L({20, 40}).L({8, 40}).Z();
  d.Path(spk, svg::Ink(on ? kTeal : "#9AA5B1", 4));
  if (on) {
    PathData w1, w2;
    w1.M({41, 24}).Q({46, 32}, {41, 40});
    w2.M({47, 17}).Q({57, 32}, {47, 47});
    d.Path(w1, svg::Line(svg::kInk, 5));
    d.Path(w2, svg::Line(svg::kInk, 5));
  } else {
    d.Segment({42, 22}, {56, 42}, svg::Line(kRed, 6));
    d.Segment({56, 22}, {42, 42}, svg::Line(kRed, 6));
  }
}
void IconSoundOn(Doc& d) { IconSound(d, true); }
void IconSoundOff(Doc& d) { IconSound(d, false); }

void SoundButton(Doc& d, bool on, bool pressed) {
  RoundButton(d, pressed);
  // The shift grows by 8 when pressed, exactly as far as RoundButton's face sinks from 54 to 62,
  // so the icon stays put on the face. Change both together.
  d.Open(svg::Translate(28, pressed ? 34 : 26) + " " + svg::Scale(1, 1));
  IconSound(d, on);
  d.Close();
}

void IconClose(Doc& d) {
  // Both ink bars precede both red ones; finishing one bar at a time would let the second bar's
  // ink cut through the first one's red at the crossing.
  d.Segment({16, 16}, {48, 48}, svg::Line(svg::kInk, 14));
  d.Segment({48, 16}, {16, 48}, svg::Line(svg::kInk, 14));
  d.Segment({16, 16}, {48, 48}, svg::Line(kRed, 7));
  d.Segment({48, 16}, {16, 48}, svg::Line(kRed, 7));
}

void IconNext(Doc& d) {
  PathData p;
  p.M({12, 24}).L({34, 24}).L({34, 12}).L({54, 32}).L({34, 52}).L({34, 40}).L({12, 40}).Z();
  d.Path(p, svg::Ink(kOrange, 4));
}

void IconStore(Doc& d) {
  d.Rect(10, 22, 44, 34, 8, svg::Ink(kOrange, 4));
  PathData handle;
  handle.M({22, 24}).Q({22, 8}, {32, 8}).Q({42, 8}, {42, 24});
  d.Path(handle, svg::Line(svg::kInk, 4));
  d.Circle({32, 39}, 7, svg::Ink(kGold, 3));
}

void IconPlayers(Doc& d) {
  // The bodies span 9 to 35 and 29 to 55, so the orange player, drawn second, overlaps the teal
  // one by 6 units.
  for (double x : {22.0, 42.0}) {
    d.Circle({x, 20}, 9, svg::Ink(x < 30 ? kTeal : kOrange, 3.5));
    PathData body;
    body.M({x - 13, 54}).Q({x - 13, 32}, {x, 32}).Q({x + 13, 32}, {x + 13, 54}).Z();
    d.Path(body, svg::Ink(x < 30 ? kTeal : kOrange, 3.5));
  }
}

void IconDev(Doc& d) {
  d.Circle({32, 32}, 16, svg::Ink("#9AA5B1", 4));
  for (int i = 0; i < 8; ++i) {
    // Teeth sit every 45 degrees and start at radius 17, inside the ring's outline, which reaches
    // 18, so no gap opens between them.
    Pt a = svg::Polar({32, 32}, 17, i * 45), b = svg::Polar({32, 32}, 25, i * 45);
    d.Segment(a, b, svg::Line(svg::kInk, 8));
  }
  d.Circle({32, 32}, 6, svg::Ink(kCream, 3));
}

void PanelMenu(Doc& d) { Panel(d, 640, 600, 100, kTeal); }
void PanelHelp(Doc& d) { Panel(d, 1060, 640, 96, kOrange); }
void PanelSelect(Doc& d) { Panel(d, 340, 420, 80, kTeal); }

// SVG applies the rightmost transform first, so a point at y becomes y - 400 and then 400 - y: the
// lip's cusps at 340 land on 60. With the two swapped, the panel would end up above the picture.
void Shutter(Doc& d, bool upper) {
  // Drawn as the upper panel; the lower one is the same turned over, so the two
  // lips meet in the middle.
  if (!upper) d.Open(svg::Scale(1, -1) + std::string(" ") + svg::Translate(0, -400));
  // solid to the picture's edge: closed, the two panels leave no strip between them
  d.Rect(0, 0, 1334, 400, 0, svg::Fill(kTeal));
  for (int i = 0; i < 12; ++i) d.Rect(i * 120.0 + 20, 0, 54, 400, 0, svg::Fill(svg::Tint(kTeal, 0.18)));
  // the scalloped lip
  PathData lip;
  lip.M({0, 340});
  // The 23 scallops of 58 units fill the width of 1334 exactly. The control point at 396 is only a
  // pull: each curve reaches down to 368, halfway between it and the cusps at 340.
  for (int i = 0; i < 23; ++i) lip.Q({i * 58.0 + 29, 396}, {(i + 1) * 58.0, 340});
  lip.L({1334, 340}).L({1334, 330}).L({0, 330}).Z();
  d.Rect(0, 318, 1334, 26, 0, svg::Fill(kOrange));
  d.Path(lip, svg::Ink(kOrange, 5));
  d.Segment({0, 318}, {1334, 318}, svg::Line(svg::kInk, 6));
  if (!upper) d.Close();
}
void ShutterUp(Doc& d) { Shutter(d, true); }
void ShutterDown(Doc& d) { Shutter(d, false); }

void SwingArc(Doc& d) {
  PathData arc;
  // The arc runs from 205 to 335 degrees over the top, where y is 30. It covers 130 degrees, under
  // a half turn, hence the false large-arc flag.
  arc.M(svg::Polar({100, 110}, 80, 205)).A(80, 80, false, true, svg::Polar({100, 110}, 80, 335));
  svg::Paint dash = svg::Line(svg::kInk, 8);
  d.Path(arc, dash);
  svg::Paint light = svg::Line(kGold, 4);
  // Only the gold is dashed; the ink below is continuous and shows through the gaps.
  light.dash = "12 10";
  d.Path(arc, light);
  for (double a : {205.0, 335.0}) {
    Pt tip = svg::Polar({100, 110}, 80, a);
    d.Circle(tip, 9, svg::Ink(kGold, 3.5));
  }
}

void PoisonMark(Doc& d) {
  d.Circle({50, 50}, 44, svg::Line(kRed, 10));
  // The bar's ends lie about 42 units from the centre, within the ring's stroke of 39 to 49, so
  // they merge with it.
  d.Segment({20, 20}, {80, 80}, svg::Line(kRed, 10));
  (void)kLime;
}

}  // namespace content::pictures
