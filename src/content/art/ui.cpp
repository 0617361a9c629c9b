/*
 * Draws the interface pictures (life crosses, particles, the result panel, the ribbon, icons and
 * plates) as vector shapes written into the Doc it is handed. Shapes are painted in call order, so
 * shadows and wide dark strokes come first, and an outline is often repeated last to cover what a
 * fill spilled over it. Coordinates are fixed numbers in each picture's own space with y growing
 * downward; the Doc's size is not consulted, so resizing a picture means changing its numbers too.
 * Nothing is shared between the pictures but the colours and the two path helpers.
 */
#include <cmath>

#include "content/art/pictures.h"

namespace content::pictures {

namespace {

constexpr const char* kCream = "#FFF6E0";
constexpr const char* kOrange = "#F5A623";
constexpr const char* kRed = "#E8574A";
constexpr const char* kGold = "#F8D34A";

// Four points joined by curves whose control points sit on the diagonals, r * pinch from the
// centre along each axis, so a smaller pinch gives thinner spikes. It appends a closed outline to
// the path, which lets several sparkles share one path and one paint.
void Sparkle(PathData& s, Pt c, double r, double pinch = 0.2) {
  const double k = r * pinch;
  s.M(c + Pt{0, -r}).Q(c + Pt{k, -k}, c + Pt{r, 0}).Q(c + Pt{k, k}, c + Pt{0, r});
  s.Q(c + Pt{-k, k}, c + Pt{-r, 0}).Q(c + Pt{-k, -k}, c + Pt{0, -r}).Z();
}

// For 32 by 48 with pad 3, r is 13 and the round part is centred on (16, 32), so its bottom
// reaches 45. The width must exceed twice the pad, or the radius is not positive.
PathData Droplet(double w, double h, double pad) {
  // Tip up at (w/2, pad), round bottom touching h - pad.
  const double r = w / 2 - pad, cx = w / 2, cy = h - pad - r;
  PathData d;
  d.M({cx, pad}).C({cx + r * 0.35, pad + (cy - pad) * 0.35}, {cx + r, cy - r * 0.6}, {cx + r, cy});
  // The ends lie a full diameter apart, so the sweep flag alone decides the side: true takes the
  // arc through the bottom.
  d.A(r, r, true, true, {cx - r, cy});
  d.C({cx - r, cy - r * 0.6}, {cx - r * 0.35, pad + (cy - pad) * 0.35}, {cx, pad}).Z();
  return d;
}

}  // namespace

void Cross(Doc& d) {
  // Layers over both bars at once, so the X reads as one shape: the outline, a
  // darker base, the face lifted a little off it, then one shine.
  auto bars = [&](double x, double y, double w, double h, double r, const svg::Paint& p) {
    // The turn is about (50, 50), so a bar has to be centred there for its two copies to cross in
    // the middle: 8 + 84 / 2 = 50.
    for (double a : {45.0, -45.0}) {
      d.Open(svg::RotateAbout(a, {50, 50}));
      d.Rect(x, y, w, h, r, p);
      d.Close();
    }
  };
  // Both bars are stroked before either is filled. The fill then hides the inner half of the
  // stroke and the lines crossing in the middle, leaving 4.5 units around the X.
  bars(8, 36, 84, 28, 13, svg::Line(svg::kInk, 9));
  bars(8, 36, 84, 28, 13, svg::Fill(svg::Shade(kRed, 0.22)));
  // The shift is opened outside the rotations, so both bars move straight up rather than along
  // their own tilted axes.
  d.Open(svg::Translate(0, -3.5));
  bars(10, 38, 80, 23, 11, svg::Fill(kRed));
  d.Close();
  d.Open(svg::RotateAbout(45, {50, 50}));
  d.Rect(16, 40.5, 24, 6, 3, svg::Fill("#FFFFFF", 0.55));
  d.Close();
  d.Open(svg::RotateAbout(-45, {50, 50}));
  d.Circle({80, 43.5}, 3, svg::Fill("#FFFFFF", 0.55));
  d.Close();
}

void CrossSlot(Doc& d) {
  d.Circle({50, 50}, 38, svg::Fill(svg::kInk, 0.22));
  PathData shadow;
  // A crescent under the upper rim: the first arc is a half circle peaking at 46 - 34 = 12, and
  // the flatter one returns below it, peaking near 26.
  shadow.M({16, 46}).A(34, 34, false, true, {84, 46}).A(36, 30, false, false, {16, 46}).Z();
  d.Path(shadow, svg::Fill(svg::kInk, 0.18));
  d.Circle({50, 50}, 38, svg::Line(kCream, 4, 0.5));
}

void ParticleSoft(Doc& d) {
  const double radii[] = {30, 25, 20, 15, 10, 6};
  const double alpha[] = {0.1, 0.14, 0.2, 0.3, 0.45, 0.8};
  // The discs overlap, so their opacities build up inward: 0.1 at the rim and about 0.95 in the
  // middle. The loop count has to match both arrays.
  for (int i = 0; i < 6; ++i) d.Circle({32, 32}, radii[i], svg::Fill("#FFFFFF", alpha[i]));
}

void ParticleStar(Doc& d) {
  d.Circle({32, 32}, 14, svg::Fill("#FFFFFF", 0.25));
  PathData s;
  Sparkle(s, {32, 32}, 29, 0.16);
  d.Path(s, svg::Fill("#FFFFFF"));
}

void ParticleDrop(Doc& d) { d.Path(Droplet(32, 48, 3), svg::Fill("#FFFFFF")); }

void ParticleRing(Doc& d) { d.Circle({32, 32}, 26, svg::Line("#FFFFFF", 5)); }

void FireworkRocket(Doc& d) {
  PathData tail;
  tail.M({8.5, 12}).Q({11, 30}, {12, 46}).Q({13, 30}, {15.5, 12}).Z();
  d.Path(tail, svg::Fill("#FFFFFF", 0.5));
  d.Segment({12, 12}, {12, 34}, svg::Line("#FFFFFF", 2.5, 0.8));
  d.Circle({12, 10}, 8.5, svg::Fill("#FFFFFF", 0.3));
  d.Circle({12, 10}, 5, svg::Fill("#FFFFFF"));
}

void Marker(Doc& d) {
  const std::string sand = "#E9C77B";
  d.Rect(27, 14, 7, 78, 3, svg::Ink("#A86A3C", 3));
  d.Rect(29, 18, 2, 70, 1, svg::Fill(svg::Tint("#A86A3C", 0.35)));
  PathData flag;
  flag.M({34, 16}).Q({46, 12}, {56, 22}).Q({48, 30}, {54, 40}).Q({44, 34}, {34, 40}).Z();
  d.Path(flag, svg::Ink(kRed, 3));
  PathData fold;
  fold.M({34, 33}).Q({44, 29}, {52, 36}).Q({44, 35}, {34, 40}).Z();
  d.Path(fold, svg::Fill(svg::Shade(kRed, 0.2)));
  // The fold has painted over part of the flag's outline, so the outline is drawn again.
  d.Path(flag, svg::Line(svg::kInk, 3));
  d.Circle({30.5, 11}, 5, svg::Ink(kGold, 2.5));
  PathData mound;
  mound.M({6, 95}).Q({14, 84}, {30, 84}).Q({46, 84}, {54, 95}).Z();
  // Drawn after the pole, whose foot at 92 it covers.
  d.Path(mound, svg::Ink(sand, 3));
  d.Ellipse({24, 89}, 7, 2, svg::Fill("#FFFFFF", 0.4));
}

void TouchArea(Doc& d) {
  const Pt c{150, 150};
  d.Circle(c, 144, svg::Fill(kCream, 0.08));
  d.Circle(c, 124, svg::Fill(kCream, 0.12));
  d.Circle(c, 100, svg::Fill(kCream, 0.14));
  svg::Paint under = svg::Line(svg::kInk, 11, 0.25);
  // Both rings have the same radius and dash pattern, so the dashes line up and the dark ones show
  // 2.5 units on either side of the cream.
  under.dash = "22 16";
  d.Circle(c, 126, under);
  svg::Paint ring = svg::Line(kCream, 6, 0.9);
  ring.dash = "22 16";
  d.Circle(c, 126, ring);
}

void PanelResult(Doc& d) {
  const double x = 14, y = 12, w = 872, h = 566, r = 46, band = 110;
  d.Rect(x, y + 12, w, h, r, svg::Fill(svg::kInk, 0.25));  // drop shadow
  d.Rect(x, y, w, h, r, svg::Fill(kCream));
  PathData head;
  // Only the upper corners are rounded, with the panel's own radius so the band follows its edge;
  // the lower edge is straight at y + band, here 122.
  head.M({x, y + band}).L({x, y + r}).A(r, r, false, true, {x + r, y});
  head.L({x + w - r, y}).A(r, r, false, true, {x + w, y + r}).L({x + w, y + band}).Z();
  d.Path(head, svg::Fill(kOrange));
  d.Rect(x + 30, y + 14, w - 60, 16, 8, svg::Fill("#FFFFFF", 0.3));
  d.Rect(x, y + band - 14, w, 14, 0, svg::Fill(svg::Shade(kOrange, 0.15)));
  for (double bx : {x + 50, x + w - 50}) {
    d.Circle({bx, y + band / 2 + 4}, 14, svg::Ink(kCream, 4));
    d.Circle({bx - 4, y + band / 2}, 4, svg::Fill("#FFFFFF"));
  }
  d.Segment({x, y + band}, {x + w, y + band}, svg::Line(svg::kInk, 6));
  // The 56 is the 26 left under the band plus 30 at the bottom, which matches the 30 at the sides.
  d.Rect(x + 30, y + band + 26, w - 60, h - band - 56, 26, svg::Line(svg::Shade(kCream, 0.14), 4));
  d.Rect(x, y, w, h, r, svg::Line(svg::kInk, 10));
}

void BadgeNewRecord(Doc& d) {
  const std::string dark = svg::Shade(kRed, 0.25), darker = svg::Shade(kRed, 0.45);
  // Tails behind, folds between, then the band.
  PathData tails;
  // The right tail mirrors the left about x = 130, so each pair of x values adds up to 260, as 22
  // and 238 do. Move both together.
  tails.M({44, 42}).L({6, 42}).L({22, 64}).L({6, 86}).L({44, 86}).Z();
  tails.M({216, 42}).L({254, 42}).L({238, 64}).L({254, 86}).L({216, 86}).Z();
  d.Path(tails, svg::Ink(dark, 4));
  PathData folds;
  folds.M({44, 86}).L({30, 76}).L({44, 72}).Z();
  folds.M({216, 86}).L({230, 76}).L({216, 72}).Z();
  d.Path(folds, svg::Ink(darker, 3));
  d.Rect(30, 22, 200, 56, 12, svg::Ink(kRed, 5));
  d.Rect(30, 62, 200, 14, 8, svg::Fill(svg::Shade(kRed, 0.12)));
  d.Rect(38, 29, 184, 42, 8, svg::Line(kGold, 3.5));
  d.Rect(30, 22, 200, 56, 12, svg::Line(svg::kInk, 5));
  PathData stars;
  Sparkle(stars, {130, 14}, 11, 0.3);
  Sparkle(stars, {104, 18}, 7, 0.3);
  Sparkle(stars, {156, 18}, 7, 0.3);
  d.Path(stars, svg::Ink(kGold, 2.5));
}

void Button(Doc& d, bool pressed) { MenuButton(d, kOrange, pressed); }

void IconRetry(Doc& d) {
  const Pt c{32, 33};
  // Angles grow clockwise because y points down. The arc spans 222 + 62 = 284 degrees, which is
  // why the large flag is set; a span under 180 would need it cleared.
  const double r = 17, from = -62, to = 222;
  PathData arc;
  arc.M(svg::Polar(c, r, from)).A(r, r, true, true, svg::Polar(c, r, to));
  // The head sits on the end of the arc, pointing along it (clockwise).
  const double rad = to * 3.14159265 / 180.0;
  // The direction of travel is the derivative of (cos, sin), and out points away from the centre,
  // so the head turns with the arc's end when the angle changes.
  const Pt end = svg::Polar(c, r, to), along{-std::sin(rad), std::cos(rad)};
  const Pt out{std::cos(rad), std::sin(rad)};
  PathData head;
  head.M(end + out * 9.5).L(end + along * 11).L(end - out * 9.5).Z();
  svg::Paint under = svg::Ink(svg::kInk, 8);
  // Both dark shapes go down before both cream ones, so no dark line cuts the head from the arc.
  // The margins agree: (15 - 7) / 2 = 4, and half of the head's stroke of 8 is 4.
  d.Path(arc, svg::Line(svg::kInk, 15));
  d.Path(head, under);
  d.Path(arc, svg::Line(kCream, 7));
  d.Path(head, svg::Fill(kCream));
  d.Circle(svg::Polar(c, r, from), 1.5, svg::Fill(kCream));
}

void IconMenu(Doc& d) {
  // Painted before the house so that the roof hides its foot.
  d.Rect(41, 10, 8, 16, 2, svg::Ink(svg::Shade(kCream, 0.12), 3.5));  // chimney
  PathData house;
  house.M({32, 8}).L({58, 30}).L({51, 30}).L({51, 56}).L({13, 56}).L({13, 30}).L({6, 30}).Z();
  d.Path(house, svg::Ink(kCream, 4));
  d.Rect(16, 46, 32, 7, 2, svg::Fill(svg::Shade(kCream, 0.1)));
  d.Path(house, svg::Line(svg::kInk, 4));
  d.Rect(26, 38, 12, 18, 3, svg::Ink(kOrange, 3));
  d.Circle({35, 47}, 1.5, svg::Fill(svg::kInk));
}

// Each radius is half its bar's height, 39 of 78 and 32 of 64, which makes the ends full half
// circles.
void ScorePlate(Doc& d) {
  // solid: the sun, a cloud or a button behind it never shows through what it says
  d.Rect(4, 6, 352, 78, 39, svg::Fill(svg::kInk));
  d.Rect(12, 13, 336, 64, 32, svg::Line(kCream, 3, 0.25));
  d.Rect(40, 14, 280, 6, 3, svg::Fill("#FFFFFF", 0.12));
}

}  // namespace content::pictures
