#include <cmath>
#include <vector>

#include "content/art/pictures.h"

namespace content::pictures {

namespace {

constexpr const char* kSteel = "#B9C7D6";
constexpr const char* kGold = "#F8D34A";

// A lens-shaped saucer rim between two x ends, fatter below than above.
PathData Saucer(double x0, double x1, double y, double up, double down) {
  const double mid = 0.5 * (x0 + x1);
  PathData d;
  d.M({x0, y}).C({x0 + 6, y - up}, {mid - 30, y - up * 1.3}, {mid, y - up * 1.3});
  d.C({mid + 30, y - up * 1.3}, {x1 - 6, y - up}, {x1, y});
  d.C({x1 - 8, y + down}, {mid + 30, y + down * 1.25}, {mid, y + down * 1.25});
  d.C({mid - 30, y + down * 1.25}, {x0 + 8, y + down}, {x0, y}).Z();
  return d;
}

PathData Dome(Pt base, double rx, double ry) {
  PathData d;
  d.M(base + Pt{-rx, 0}).A(rx, ry, false, true, base + Pt{rx, 0}).Z();
  return d;
}

}  // namespace

void Ufo(Doc& d) {
  const Pt domeBase{100, 60};
  const double rx = 40, ry = 44;
  d.Path(Dome(domeBase, rx, ry), svg::Fill("#8FD3EE"));
  // The pilot: the friendly orange fish, peeking over the rim.
  d.Open(svg::Translate(68, 22) + ' ' + svg::Scale(0.42, 0.42));
  GoodFish(d, 1, 0);
  d.Close();
  d.Path(Dome(domeBase, rx, ry), svg::Fill("#E6F8FF", 0.3));
  PathData shine;
  shine.M({70, 48}).Q({72, 30}, {88, 22});
  d.Path(shine, svg::Line("#FFFFFF", 5, 0.85));
  d.Circle({96, 21}, 2.5, svg::Fill("#FFFFFF", 0.85));
  d.Path(Dome(domeBase, rx, ry), svg::Line(svg::kInk, 4));

  d.Ellipse({100, 88}, 24, 10, svg::Ink(kGold, 3.5));  // the beam port
  d.Ellipse({100, 86}, 13, 4, svg::Fill("#FFFFFF", 0.6));
  const PathData rim = Saucer(8, 192, 68, 12, 17);
  d.Path(rim, svg::Fill(kSteel));
  d.Path(Saucer(14, 186, 67, 8, 5), svg::Fill(svg::Tint(kSteel, 0.45)));
  d.Path(Saucer(26, 174, 75, 0.5, 10), svg::Fill(svg::Shade(kSteel, 0.18)));
  d.Path(rim, svg::Line(svg::kInk, 4));
  const char* lights[] = {"#F8D34A", "#F27A8E", "#3CC4B4"};
  for (int i = 0; i < 7; ++i) {
    const double t = (i - 3) / 3.0;
    const Pt p{100 + t * 68, 73 + 6 * (1 - t * t)};
    d.Circle(p, 5, svg::Ink(lights[i % 3], 2.5));
    d.Circle(p + Pt{-1.5, -1.5}, 1.5, svg::Fill("#FFFFFF", 0.8));
  }
}

void UfoSmall(Doc& d) {
  const std::string pink = "#E25AA8";
  d.Path(Dome({60, 36}, 20, 17), svg::Ink("#F6C2E4", 3));
  PathData shine;
  shine.M({48, 31}).Q({50, 24}, {57, 22});
  d.Path(shine, svg::Line("#FFFFFF", 3, 0.9));
  // A thin fin on top of the dome makes the little one read as faster.
  d.Segment({60, 19}, {64, 10}, svg::Line(svg::kInk, 3));
  d.Circle({64, 9}, 3.5, svg::Ink(kGold, 2));
  const PathData body = Saucer(4, 116, 42, 9, 12);
  d.Path(body, svg::Fill(pink));
  d.Path(Saucer(10, 110, 41, 6, 2), svg::Fill(svg::Tint(pink, 0.4)));
  d.Path(Saucer(20, 100, 47, 0.5, 6), svg::Fill(svg::Shade(pink, 0.2)));
  d.Path(body, svg::Line(svg::kInk, 3));
  for (int i = 0; i < 5; ++i) {
    const double t = (i - 2) / 2.0;
    d.Circle({60 + t * 38, 45 + 3 * (1 - t * t)}, 3.2, svg::Ink("#FFF6E0", 2));
  }
}

void UfoAfterimage(Doc& d) {
  // The streak fades toward the right: the saucer has just left it behind.
  for (int i = 0; i < 4; ++i) {
    const double y = 26 + i * 8, len = 150 - std::abs(i - 1.5) * 34;
    PathData s;
    s.M({70, y - 3.5}).L({70 + len, y}).L({70, y + 3.5}).Z();
    d.Path(s, svg::Fill("#FFFFFF", 0.35 - std::abs(i - 1.5) * 0.08));
  }
  PathData wedge;
  wedge.M({60, 24}).Q({140, 30}, {196, 38}).Q({140, 48}, {60, 56}).Z();
  d.Path(wedge, svg::Fill("#FFFFFF", 0.22));
  d.Path(Dome({46, 36}, 18, 18), svg::Fill("#FFFFFF", 0.55));
  d.Path(Saucer(6, 86, 40, 9, 10), svg::Fill("#FFFFFF", 0.7));
}

namespace {

constexpr const char* kCamel = "#D9A066";

// A leg is a round-capped stroke over a wider ink stroke: hip, knee, hoof.
void Leg(Doc& d, Pt hip, Pt knee, Pt hoof, const std::string& colour) {
  PathData p;
  p.M(hip).L(knee).L(hoof);
  d.Path(p, svg::Line(svg::kInk, 15));
  d.Path(p, svg::Line(colour, 8));
  d.Ellipse(hoof + Pt{-2, 1}, 6.5, 3.5, svg::Ink("#8A5A3A", 2.5));
}

void CamelHead(Doc& d, Pt at, bool sleepy) {
  const std::string shade = svg::Shade(kCamel, 0.16);
  PathData ear;
  ear.M(at + Pt{10, -8}).Q(at + Pt{16, -18}, at + Pt{19, -6}).Z();
  d.Path(ear, svg::Ink(shade, 3));
  PathData head;
  head.M(at + Pt{-22, 2}).C(at + Pt{-24, -8}, at + Pt{-12, -12}, at + Pt{0, -12});
  head.C(at + Pt{12, -12}, at + Pt{18, -4}, at + Pt{16, 4});
  head.C(at + Pt{14, 10}, at + Pt{4, 12}, at + Pt{-6, 12});
  head.C(at + Pt{-16, 12}, at + Pt{-21, 9}, at + Pt{-22, 2}).Z();
  d.Path(head, svg::Ink(kCamel, 4));
  d.Ellipse(at + Pt{-14, 7}, 8, 4.5, svg::Fill(svg::Tint(kCamel, 0.3)));  // muzzle
  d.Path(head, svg::Line(svg::kInk, 4));
  d.Ellipse(at + Pt{-18, 0}, 1.8, 1.2, svg::Fill(svg::kInk));  // nostril
  PathData mouth;
  mouth.M(at + Pt{-19, 7}).Q(at + Pt{-14, 10}, at + Pt{-9, 8});
  d.Path(mouth, svg::Line(svg::kInk, 2.5));
  const Pt eye = at + Pt{2, -3};
  if (sleepy) {
    PathData lid;
    lid.M(eye + Pt{-5, 0}).Q(eye + Pt{0, 4}, eye + Pt{5, 0});
    d.Path(lid, svg::Line(svg::kInk, 3));
  } else {
    d.Circle(eye, 5, svg::Ink("#FFFFFF", 2.5));
    d.Circle(eye + Pt{-1.2, 0.5}, 3, svg::Fill(svg::kInk));
    d.Circle(eye + Pt{-2.2, -0.8}, 1.1, svg::Fill("#FFFFFF"));
  }
  if (!sleepy) {
    PathData lashes;
    for (double a : {-110.0, -75.0, -40.0})
      lashes.M(svg::Polar(eye, 5.5, a)).L(svg::Polar(eye, 9, a));
    d.Path(lashes, svg::Line(svg::kInk, 2));
  }
}

// The body: chest at the left, one hump, rump at the right.
void CamelBody(Doc& d, double dy, bool sit) {
  auto p = [&](double x, double y) { return Pt{x, y + dy}; };
  // Neck first, so the head and body both sit over its ends.
  PathData neck;
  neck.M(p(60, 66)).C(p(48, 60), p(40, 46), p(36, 30)).L(p(50, 26));
  neck.C(p(54, 40), p(62, 48), p(74, 52)).Z();
  d.Path(neck, svg::Ink(kCamel, 4));
  PathData tail;
  tail.M(p(134, 54)).Q(p(142, 62), p(140, 76));
  d.Path(tail, svg::Line(svg::kInk, 4));
  d.Circle(p(140, 78), 3.5, svg::Fill("#8A5A3A"));
  PathData body;
  body.M(p(56, 62)).C(p(56, 48), p(66, 44), p(74, 44));
  body.C(p(80, 24), p(92, 18), p(100, 18)).C(p(112, 18), p(120, 32), p(124, 42));
  body.C(p(136, 44), p(140, 54), p(138, 64)).C(p(136, 78), p(120, 82), p(100, 82));
  body.C(p(80, 82), p(58, 80), p(56, 62)).Z();
  d.Path(body, svg::Fill(kCamel));
  PathData belly;
  belly.M(p(62, 70)).C(p(80, 74), p(116, 76), p(136, 66)).C(p(132, 80), p(116, 82), p(100, 82));
  belly.C(p(80, 82), p(64, 80), p(62, 70)).Z();
  d.Path(belly, svg::Fill(svg::Shade(kCamel, 0.14)));
  // A little blanket over the hump.
  PathData blanket;
  blanket.M(p(80, 38)).C(p(90, 28), p(110, 28), p(120, 38)).L(p(122, 58)).C(p(106, 62), p(94, 62), p(78, 58)).Z();
  d.Path(blanket, svg::Ink("#3CC4B4", 3));
  d.Path(PathData().M(p(79, 52)).C(p(94, 56), p(106, 56), p(121, 52)), svg::Line(kGold, 4));
  PathData fringe;
  for (int i = 0; i < 6; ++i) {
    const double x = 82 + i * 7.5, y = 59 + (i == 0 || i == 5 ? -1 : 1) * 0.8;
    fringe.M(p(x, y)).L(p(x, y + 5));
  }
  d.Path(fringe, svg::Line("#E8574A", 3));
  d.Path(body, svg::Line(svg::kInk, 4));
  d.Ellipse(p(96, 25), 7, 3, svg::Fill("#FFFFFF", 0.35));
  CamelHead(d, p(32, 24), sit);
}

}  // namespace

void Camel(Doc& d, CamelPose pose) {
  const std::string far = svg::Shade(kCamel, 0.2);
  const double ground = 110;
  d.Ellipse({98, ground + 3}, 50, 4, svg::Fill(svg::kInk, 0.18));
  if (pose == CamelPose::Sit) {
    // Folded legs tucked under a body lowered onto the sand.
    const double dy = 22;
    auto folded = [&](double x, const std::string& colour) {
      Leg(d, {x + 6, ground - 16}, {x - 18, ground - 7}, {x + 10, ground - 3}, colour);
    };
    folded(82, far);
    folded(134, far);
    CamelBody(d, dy, true);
    folded(74, kCamel);
    folded(124, kCamel);
    return;
  }
  // Two frames of a pace: the near legs swing one way, the far ones the other.
  const double s = pose == CamelPose::StepA ? 1 : -1;
  // Front knees bend forward, hind hocks backward, as a camel's do.
  auto legs = [&](double hipX, double swing, const std::string& colour, bool hind) {
    const Pt hip{hipX, 68};
    const Pt hoof{hipX - swing * 14, ground};
    const Pt knee = Lerp(hip, hoof, 0.5) + Pt{hind ? 6.0 : -4.0, 0};
    Leg(d, hip, knee, hoof, colour);
  };
  legs(78, -s, far, false);
  legs(124, s, far, true);
  legs(68, s, kCamel, false);
  legs(116, -s, kCamel, true);
  CamelBody(d, 0, false);
}

}  // namespace content::pictures
