// The small creatures around the fish: the octopus and its jet, the fireflies of
// the night, background schools, the crab by the turret, a tumbleweed, and the
// swinging lanterns of the picture book.
#include <cmath>
#include <vector>

#include "content/art/pictures.h"

namespace content::pictures {

namespace {

constexpr const char* kOctopus = "#F27A5E";

// A limb: a round-capped colour stroke over a wider ink stroke, like the camel's legs.
void Limb(Doc& d, const PathData& p, const std::string& colour, double width) {
  d.Path(p, svg::Line(svg::kInk, width + 7));
  d.Path(p, svg::Line(colour, width));
}

}  // namespace

// Facing left like every swimmer: the mantle ahead, the arms trailing behind it.
// Frame 1 glides with the arms together, 2 and 3 open them wider (3 is the push
// of the jet), 4 sinks with the arms drooping and curled.
void Octopus(Doc& d, int frame) {
  const std::string skin = kOctopus, far = svg::Shade(kOctopus, 0.18), light = svg::Tint(kOctopus, 0.45);
  const Pt root{76, 52};
  const double spread = frame == 3 ? 0.85 : frame == 2 ? 0.55 : frame == 1 ? 0.3 : 0.5;
  const bool sinking = frame == 4;
  // four arms: two far ones first, darker, then two near ones over them
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 2; ++i) {
      const double side = (i == 0 ? -1 : 1) * (pass == 0 ? 0.6 : 1.0);
      const double reach = pass == 0 ? 50 : 58;
      Pt a = root + Pt{0, side * 6};
      Pt tip, c1, c2;
      if (sinking) {
        // drooping below and behind, tips curled up
        tip = root + Pt{reach * 0.8, 26 + side * 6};
        c1 = root + Pt{reach * 0.3, 20 + side * 10};
        c2 = tip + Pt{-8, 10};
      } else {
        tip = root + Pt{reach, side * (6 + 30 * spread)};
        c1 = root + Pt{reach * 0.35, side * (4 + 26 * spread) - 6 * spread};
        c2 = root + Pt{reach * 0.7, side * (8 + 34 * spread)};
      }
      PathData arm;
      arm.M(a).C(c1, c2, tip);
      const Pt curl = tip + Pt{sinking ? 2.0 : 6.0, sinking ? -9.0 : -side * 7};
      arm.Q(tip + Pt{8, 0}, curl);
      Limb(d, arm, pass == 0 ? far : skin, pass == 0 ? 9 : 11);
      if (pass == 1) {
        // a row of suckers along the near arms
        for (int k = 1; k <= 3; ++k) {
          const double t = 0.25 * k;
          const Pt p = Lerp(Lerp(a, c1, t), Lerp(c2, tip, t), t) + Pt{0, 4};
          d.Circle(p, 2.2, svg::Fill(light));
        }
      }
    }
  }
  // the mantle: a round head, a little pointed at the back, tilted up when sinking
  d.Open(svg::RotateAbout(sinking ? -14 : 0, root));
  PathData mantle;
  mantle.M({24, 58}).C({16, 30}, {40, 10}, {66, 14}).C({92, 18}, {104, 40}, {92, 56});
  mantle.C({84, 68}, {64, 72}, {46, 70}).C({34, 70}, {27, 66}, {24, 58}).Z();
  d.Path(mantle, svg::Fill(skin));
  PathData under;
  under.M({30, 62}).C({44, 70}, {70, 70}, {90, 58}).C({84, 68}, {64, 72}, {46, 70}).C({36, 70}, {31, 66}, {30, 62}).Z();
  d.Path(under, svg::Fill(svg::Shade(kOctopus, 0.12)));
  d.Ellipse({60, 26}, 14, 6, svg::Fill("#FFFFFF", 0.35));
  for (const Pt spot : {Pt{74, 32}, Pt{84, 44}, Pt{66, 42}}) d.Circle(spot, 3.2, svg::Fill(light));
  d.Path(mantle, svg::Line(svg::kInk, 4));
  // big friendly eyes low on the head, looking ahead
  for (const Pt eye : {Pt{34, 50}, Pt{50, 52}}) {
    d.Circle(eye, 7, svg::Ink("#FFFFFF", 3));
    d.Circle(eye + Pt{-2, 0.5}, 4, svg::Fill(svg::kInk));
    d.Circle(eye + Pt{-3.2, -1.2}, 1.5, svg::Fill("#FFFFFF"));
  }
  PathData mouth;
  mouth.M({38, 62}).Q({42, 66}, {46, 62});
  d.Path(mouth, svg::Line(svg::kInk, 2.5));
  d.Close();
  if (frame == 3) {
    // the push: a puff of water behind the arms
    for (const Pt b : {Pt{146, 50}, Pt{154, 38}, Pt{152, 62}}) d.Circle(b, 4, svg::Ink("#E6F8FF", 2));
  }
}

// A round little beetle, resting; its tail is the lamp.
void Firefly(Doc& d) {
  d.Ellipse({34, 26}, 11, 10, svg::Ink("#F6F08A", 3));  // the tail lamp
  d.Ellipse({20, 24}, 12, 10, svg::Ink("#5B4A6E", 3));
  d.Circle({11, 20}, 6, svg::Ink("#3E3150", 3));
  d.Circle({9, 19}, 2, svg::Fill("#FFFFFF"));
  PathData wing;
  wing.M({14, 16}).Q({24, 8}, {32, 16}).Q({24, 20}, {14, 16}).Z();
  d.Path(wing, svg::Fill("#FFFFFF", 0.45));
  PathData feelers;
  feelers.M({8, 15}).Q({4, 8}, {0, 7}).M({11, 14}).Q({10, 6}, {6, 3});
  d.Path(feelers, svg::Line(svg::kInk, 2));
}

// Soft rings of light; the game scales and fades the whole halo.
void FireflyHalo(Doc& d) {
  const Pt c{32, 32};
  d.Circle(c, 31, svg::Fill("#F6F08A", 0.3));
  d.Circle(c, 21, svg::Fill("#F6F08A", 0.45));
  d.Circle(c, 11, svg::Fill("#FFFBD0", 0.7));
}

// One fish of a far school: a flat shape the game tints with the distance.
void SchoolFish(Doc& d) {
  PathData f;
  f.M({4, 25}).C({10, 10}, {34, 6}, {50, 16}).L({72, 6}).L({66, 25}).L({72, 44}).L({50, 34});
  f.C({34, 44}, {10, 40}, {4, 25}).Z();
  d.Path(f, svg::Fill("#FFFFFF"));
}

void Crab(Doc& d) {
  const std::string shell = "#E8574A", dark = svg::Shade("#E8574A", 0.2);
  PathData legs;
  for (int i = 0; i < 3; ++i) {
    const double x = 30 + i * 9;
    legs.M({x, 48}).Q({x - 12, 54}, {x - 16, 64});
    legs.M({100 - x, 48}).Q({112 - x, 54}, {116 - x, 64});
  }
  d.Path(legs, svg::Line(svg::kInk, 7));
  d.Path(legs, svg::Line(dark, 3.5));
  for (const double side : {-1.0, 1.0}) {
    const Pt claw{50 + side * 38, 26};
    PathData arm;
    arm.M({50 + side * 16, 42}).Q({50 + side * 30, 40}, claw + Pt{0, 8});
    d.Path(arm, svg::Line(svg::kInk, 8));
    d.Path(arm, svg::Line(shell, 4));
    PathData pincer;
    pincer.M(claw + Pt{-9 * side, 6}).C(claw + Pt{-12 * side, -10}, claw + Pt{8 * side, -14}, claw + Pt{10 * side, -2});
    pincer.L(claw + Pt{1 * side, -1}).L(claw + Pt{6 * side, 6}).Z();
    d.Path(pincer, svg::Ink(shell, 3));
  }
  d.Ellipse({50, 46}, 24, 15, svg::Ink(shell, 3.5));
  d.Ellipse({46, 40}, 10, 4, svg::Fill("#FFFFFF", 0.35));
  for (const double x : {42.0, 58.0}) {
    d.Segment({x, 34}, {x, 22}, svg::Line(svg::kInk, 3));
    d.Circle({x, 20}, 5, svg::Ink("#FFFFFF", 2.5));
    d.Circle({x - 0.5, 20.5}, 2.4, svg::Fill(svg::kInk));
  }
  PathData smile;
  smile.M({44, 50}).Q({50, 55}, {56, 50});
  d.Path(smile, svg::Line(svg::kInk, 2.5));
}

void Tumbleweed(Doc& d) {
  const Pt c{50, 50};
  d.Circle(c, 36, svg::Fill("#C9A064", 0.3));
  PathData loops;
  for (int i = 0; i < 9; ++i) {
    const double a = i * 40;
    loops.M(svg::Polar(c, 38, a)).Q(svg::Polar(c, 10, a + 70), svg::Polar(c, 36, a + 150));
  }
  d.Path(loops, svg::Line(svg::kInk, 6));
  d.Path(loops, svg::Line("#B07E44", 3));
}

// Hangs from the top of its picture, so it swings about the hook.
void Lantern(Doc& d) {
  d.Segment({30, 0}, {30, 40}, svg::Line(svg::kInk, 3));
  d.Rect(20, 38, 20, 8, 3, svg::Ink("#8A5A3A", 3));
  d.Ellipse({30, 70}, 22, 26, svg::Fill("#FFE9A8", 0.35));
  PathData body;
  body.M({14, 50}).C({8, 62}, {8, 80}, {16, 92}).L({44, 92}).C({52, 80}, {52, 62}, {46, 50}).Z();
  d.Path(body, svg::Ink("#F5A623", 3.5));
  PathData ribs;
  ribs.M({22, 50}).Q({18, 71}, {23, 92}).M({38, 50}).Q({42, 71}, {37, 92});
  d.Path(ribs, svg::Line(svg::Shade("#F5A623", 0.3), 2.5));
  d.Ellipse({30, 68}, 7, 12, svg::Fill("#FFF6E0", 0.8));
  d.Rect(20, 92, 20, 8, 3, svg::Ink("#8A5A3A", 3));
  d.Segment({30, 100}, {30, 112}, svg::Line("#E8574A", 4));
}

}  // namespace content::pictures
