/*
 * Draws a syringe-shaped barrel, two bases to carry it and a drop-shaped shot as stacks of flat
 * shapes. Later shapes cover earlier ones, so the order of the calls is part of the picture. Wheel
 * and Mount hold what both bases share, and nothing is kept between calls beyond what goes into
 * the Doc.
 */
#include <cmath>

#include "content/art/pictures.h"

namespace content::pictures {

namespace {

constexpr const char* kCoral = "#E8574A";
constexpr const char* kCream = "#FFF6E0";
constexpr const char* kSteel = "#B9C7D6";
constexpr const char* kTyre = "#3B3350";

void Wheel(Doc& d, Pt c, double r, double spokeDegrees, int spokes, const std::string& hub,
           const std::string& spoke) {
  d.Circle(c, r, svg::Ink(kTyre, 4));
  d.Circle(c, r * 0.66, svg::Ink(kCream, 3));
  PathData s;
  for (int i = 0; i < spokes; ++i) {
    const double a = spokeDegrees + 360.0 * i / spokes - 90;
    s.M(c).L(svg::Polar(c, r * 0.58, a));
  }
  d.Path(s, svg::Line(spoke, r * 0.22));
  d.Circle(c, r * 0.26, svg::Ink(hub, 3));
  d.Circle(c + Pt{-r * 0.08, -r * 0.08}, r * 0.08, svg::Fill("#FFFFFF", 0.7));
}

// c is the centre of the round cap; the post hangs 28 below it. Draw it before the body: in
// TurretBase the post runs from y = 30 to 58, and the cart, whose top is at 50, hides its foot.
void Mount(Doc& d, Pt c, const std::string& colour) {
  d.Rect(c.x - 12, c.y, 24, 28, 4, svg::Ink(svg::Shade(kSteel, 0.1), 4));
  d.Circle(c, 19, svg::Ink(colour, 4));
  d.Circle(c + Pt{0, 3}, 13, svg::Fill(svg::Shade(colour, 0.2)));
  d.Circle(c, 8, svg::Ink(kSteel, 3));
}

}  // namespace

// Each part on the long axis is centred on y = 40, the height of the hinge: the glass spans 20 to
// 60, the needle 37.5 to 42.5. A part moved off that line would swing beside the aim.
void TurretBarrel(Doc& d) {
  // Drawn pointing right; the game turns it about the collar at (48, 40).
  d.Rect(14, 34, 76, 12, 3, svg::Ink("#E4EAF1", 3.5));  // plunger rod
  d.Rect(5, 13, 13, 54, 5, svg::Ink(kCoral, 4));        // thumb rest
  d.Rect(8, 17, 4, 40, 2, svg::Fill(svg::Tint(kCoral, 0.4)));

  // Glass barrel with the liquid in front of the rubber stopper.
  d.Rect(74, 20, 128, 40, 9, svg::Ink("#D9F3FB", 4));
  d.Rect(96, 25, 102, 30, 6, svg::Fill("#6CCBF0"));
  d.Rect(96, 25, 102, 8, 4, svg::Fill("#A7E3F7"));
  // Drawn after the liquid, because the two overlap from x = 96 to 98 and the stopper has to hide
  // the liquid's end.
  d.Rect(84, 23, 14, 34, 4, svg::Ink(kTyre, 3));
  PathData ribs;
  ribs.M({88, 27}).L({88, 53}).M({93, 27}).L({93, 53});
  d.Path(ribs, svg::Line("#5A4E72", 2));
  PathData scale;
  for (int i = 0; i < 8; ++i) {
    const double x = 110 + i * 11.5;
    scale.M({x, 21}).L({x, i % 2 == 0 ? 32.0 : 28.0});
  }
  d.Path(scale, svg::Line(svg::kInk, 2.5));
  d.Rect(108, 48, 80, 4, 2, svg::Fill("#FFFFFF", 0.75));  // glint on the glass
  d.Rect(70, 9, 12, 62, 5, svg::Ink(kCream, 4));          // finger flange

  // Hub and needle, narrowing to the tip at (236, 40).
  PathData hub;
  hub.M({200, 28}).L({214, 34}).L({214, 46}).L({200, 52}).Z();
  d.Path(hub, svg::Ink(kSteel, 3.5));
  PathData needle;
  needle.M({213, 37.5}).L({236, 40}).L({213, 42.5}).Z();
  d.Path(needle, svg::Ink("#E4EAF1", 2.5));

  // The collar the barrel hinges on.
  d.Circle({48, 40}, 15, svg::Ink(kCoral, 4));
  d.Circle({48, 40}, 7, svg::Ink(kSteel, 3));
  d.Circle({44, 35}, 3, svg::Fill("#FFFFFF", 0.6));
}

void TurretBase(Doc& d) {
  d.Ellipse({100, 112}, 84, 6, svg::Fill(svg::kInk, 0.22));
  Mount(d, {100, 30}, kCoral);
  PathData cart;
  cart.M({20, 50}).L({180, 50}).L({170, 94}).L({30, 94}).Z();
  d.Path(cart, svg::Ink(kCoral, 4));
  d.Rect(32, 78, 136, 14, 4, svg::Fill(svg::Shade(kCoral, 0.22)));
  d.Rect(28, 56, 144, 9, 4, svg::Fill(svg::Tint(kCoral, 0.35)));
  d.Path(cart, svg::Line(svg::kInk, 4));
  for (double x : {44.0, 156.0}) d.Circle({x, 70}, 3.2, svg::Ink(kCream, 2));
  Wheel(d, {54, 92}, 21, 0, 5, kCoral, svg::Shade(kCream, 0.35));
  // 36 is half of the 72-degree step, so these spokes point between those of the left wheel.
  Wheel(d, {146, 92}, 21, 36, 5, kCoral, svg::Shade(kCream, 0.35));
}

void TurretBaseSpecial(Doc& d, double spokeDegrees) {
  const std::string hull = "#3A8F8A";
  d.Ellipse({110, 113}, 100, 6, svg::Fill(svg::kInk, 0.22));
  Mount(d, {110, 30}, "#F8D34A");
  // The hull: an armoured wedge with a hazard stripe, on a track loop.
  PathData body;
  body.M({24, 52}).L({50, 40}).L({170, 40}).L({196, 52}).L({190, 80}).L({30, 80}).Z();
  d.Path(body, svg::Ink(hull, 4));
  d.Rect(40, 44, 140, 8, 4, svg::Fill(svg::Tint(hull, 0.3)));
  PathData hazard;
  for (int i = 0; i < 7; ++i) {
    const double x = 46 + i * 20;
    hazard.M({x, 58}).L({x + 10, 58}).L({x + 4, 72}).L({x - 6, 72}).Z();
  }
  d.Rect(36, 58, 148, 14, 0, svg::Fill("#F8D34A"));
  d.Path(hazard, svg::Fill(svg::kInk));
  // The highlight's rounded corners reach into the sloped outline, so the outline is stroked once
  // more on top.
  d.Path(body, svg::Line(svg::kInk, 4));
  // A radius of half the height makes the ends half circles. The wheels below sit on the loop's
  // middle line, y = 94.
  d.Rect(12, 74, 196, 40, 20, svg::Ink(kTyre, 4));
  PathData treads;
  for (int i = 0; i < 12; ++i) {
    const double x = 30 + i * 14.5;
    treads.M({x, 77}).L({x, 81});
    treads.M({x, 107}).L({x, 111});
  }
  d.Path(treads, svg::Line("#5A4E72", 3));
  // Three spokes: with 40-degree steps the three frames loop without a jump.
  for (double x : {46.0, 110.0, 174.0}) Wheel(d, {x, 94}, 17, spokeDegrees, 3, "#F8D34A", kTyre);
}

void Bullet(Doc& d) {
  PathData drop;
  // The arc's ends are 32 apart, twice its radius, so it is exactly a half circle; the sweep flag
  // takes it underneath, down to y = 59.
  drop.M({20, 4}).C({26, 17}, {36, 28}, {36, 43}).A(16, 16, true, true, {4, 43});
  drop.C({4, 28}, {14, 17}, {20, 4}).Z();
  d.Path(drop, svg::Ink("#7FD3F7", 3));
  PathData shade;
  shade.M({33, 40}).A(14, 14, false, true, {14, 57}).Q({30, 56}, {33, 40}).Z();
  d.Path(shade, svg::Fill("#4FB3E8"));
  d.Path(drop, svg::Line(svg::kInk, 3));
  d.Ellipse({13.5, 40}, 4, 7, svg::Fill("#FFFFFF", 0.95));
  d.Circle({15, 29}, 2, svg::Fill("#FFFFFF", 0.95));
}

}  // namespace content::pictures
