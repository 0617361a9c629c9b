// The picture book's own pictures: its page (a sea seen from under the water),
// the help card and the card's close button.
#include <cmath>
#include <vector>

#include "content/art/pictures.h"

namespace content::pictures {

namespace {
constexpr double kW = 1334, kH = 750;

void Weed(Doc& d, Pt root, double height, double sway, const std::string& colour) {
  PathData p;
  p.M(root);
  for (int i = 1; i <= 4; ++i) {
    const double y = root.y - height * i / 4, x = root.x + (i % 2 == 0 ? -sway : sway);
    p.Q({x, y + height / 8}, {root.x + (i % 2 == 0 ? sway : -sway) * 0.3, y});
  }
  d.Path(p, svg::Line(svg::kInk, 15));
  d.Path(p, svg::Line(colour, 9));
}
}  // namespace

void BookBackground(Doc& d) {
  // the water is the book's sky: the one place a gradient belongs
  d.LinearGradient("water", {0, 0}, {0, kH}, {{0, "#5CC3D6"}, {0.55, "#2F7FA8"}, {1, "#26527E"}});
  // past the edges, so that the border pixels are solid at any size (see Background)
  d.Rect(-10, -10, kW + 20, kH + 20, 0, svg::Fill("url(#water)"));
  // light falling in from the surface, in soft separate beams
  for (const double x : {180.0, 520.0, 900.0, 1180.0}) {
    PathData beam;
    beam.M({x - 40, 0}).L({x + 40, 0}).L({x + 150, 560}).L({x + 20, 560}).Z();
    d.Path(beam, svg::Fill("#FFFFFF", 0.07));
  }
  // sand with ripples, rocks and weed along the bottom edge
  PathData sand;
  sand.M({-10, 650}).Q({300, 610}, {660, 640}).Q({1000, 670}, {1344, 620}).L({1344, 760}).L({-10, 760}).Z();
  d.Path(sand, svg::Fill("#E9C77B"));
  PathData ridge;
  ridge.M({-10, 650}).Q({300, 610}, {660, 640}).Q({1000, 670}, {1344, 620});
  d.Path(ridge, svg::Line(svg::Shade("#E9C77B", 0.25), 4));
  for (const double x : {140.0, 460.0, 820.0, 1130.0}) {
    PathData r;
    r.M({x, 700}).Q({x + 30, 692}, {x + 60, 700});
    d.Path(r, svg::Line(svg::Shade("#E9C77B", 0.18), 3));
  }
  d.Ellipse({90, 660}, 70, 34, svg::Ink("#7D8A99", 4));
  d.Ellipse({70, 648}, 30, 10, svg::Fill("#FFFFFF", 0.2));
  d.Ellipse({1240, 640}, 90, 40, svg::Ink("#6B7A8F", 4));
  d.Ellipse({1290, 660}, 50, 26, svg::Ink("#8C95A8", 4));
  Weed(d, {200, 660}, 150, 18, "#5DAA5A");
  Weed(d, {236, 664}, 110, 14, "#8FD14F");
  Weed(d, {1080, 660}, 170, 20, "#3CC4B4");
  Weed(d, {1120, 666}, 120, 14, "#5DAA5A");
  Weed(d, {640, 650}, 90, 12, "#8FD14F");
  // a few bubbles rising at the sides
  for (const Pt b : {Pt{60, 420}, Pt{84, 360}, Pt{70, 300}, Pt{1280, 440}, Pt{1262, 380}, Pt{1296, 320}})
    d.Circle(b, 7, svg::Line("#E6F8FF", 3, 0.8));
}

// The first-visit help: a coloured fish being touched opens its card; a black one
// is still to be found. The words go on the plate below, set by the game.
void HelpCard(Doc& d) {
  d.Rect(14, 20, 456, 334, 30, svg::Fill(svg::kInk, 0.25));
  d.Rect(10, 10, 456, 334, 30, svg::Ink("#FFF6E0", 6));
  d.Rect(30, 30, 416, 230, 20, svg::Ink("#E6F5FA", 4));
  d.Rect(30, 272, 416, 56, 18, svg::Ink("#F8D34A", 4));
  // left: the coloured fish, touched, with rings where the finger lands
  d.Open(svg::Translate(40, 70) + ' ' + svg::Scale(1.1, 1.1));
  GoodFish(d, 1, 0);
  d.Close();
  const Pt touch{130, 128};
  d.Circle(touch, 16, svg::Line("#F5A623", 4));
  d.Circle(touch, 28, svg::Line("#F5A623", 3, 0.6));
  // a hand with its finger on the fish
  PathData hand;
  hand.M(touch + Pt{-6, 4}).L(touch + Pt{-6, 40}).Q(touch + Pt{-22, 36}, touch + Pt{-20, 52});
  hand.L(touch + Pt{-4, 80}).L(touch + Pt{30, 80}).Q(touch + Pt{40, 60}, touch + Pt{36, 44});
  hand.L(touch + Pt{34, 34}).Q(touch + Pt{26, 26}, touch + Pt{18, 32}).Q(touch + Pt{12, 24}, touch + Pt{6, 30});
  hand.L(touch + Pt{6, 4}).Q(touch + Pt{0, -4}, touch + Pt{-6, 4}).Z();
  d.Path(hand, svg::Ink("#FFE0C2", 4));
  // an arrow to the card it opens
  PathData arrow;
  arrow.M({214, 110}).Q({240, 90}, {266, 104});
  d.Path(arrow, svg::Line(svg::kInk, 5));
  PathData head;
  head.M({258, 94}).L({272, 107}).L({254, 114}).Z();
  d.Path(head, svg::Fill(svg::kInk));
  d.Rect(282, 58, 130, 98, 12, svg::Ink("#FFF6E0", 4));
  d.Rect(290, 66, 114, 62, 8, svg::Fill("#BFE6F7"));
  d.Open(svg::Translate(300, 72) + ' ' + svg::Scale(0.58, 0.58));
  GoodFish(d, 1, 1);
  d.Close();
  d.Rect(290, 134, 114, 14, 6, svg::Fill("#F8D34A"));
  // below: a black fish with a question mark: not found yet
  PathData dark;
  dark.M({300, 214}).C({310, 188}, {350, 182}, {376, 198}).L({410, 182}).L({402, 212}).L({410, 242});
  dark.L({376, 226}).C({350, 242}, {310, 240}, {300, 214}).Z();
  d.Path(dark, svg::Ink(svg::kInk, 3));
  d.Circle({318, 208}, 4, svg::Fill("#FFF6E0"));
  PathData q;
  q.M({246, 196}).Q({246, 180}, {262, 180}).Q({278, 180}, {278, 194}).Q({278, 204}, {262, 210}).L({262, 220});
  d.Path(q, svg::Line("#7D8A99", 7));
  d.Circle({262, 234}, 4.5, svg::Fill("#7D8A99"));
}

void CloseButton(Doc& d) {
  d.Circle({32, 34}, 28, svg::Fill(svg::Shade("#E8574A", 0.3)));
  d.Circle({32, 30}, 28, svg::Ink("#E8574A", 4));
  PathData x;
  x.M({22, 20}).L({42, 40}).M({42, 20}).L({22, 40});
  d.Path(x, svg::Line(svg::kInk, 9));
  d.Path(x, svg::Line("#FFF6E0", 4.5));
}

}  // namespace content::pictures
