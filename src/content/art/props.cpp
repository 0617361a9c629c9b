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

// The two camels of the dunes: the tan one in a teal blanket, the pale one with
// two humps in a red one, so the pair reads as two animals even far away.
struct CamelLook {
  const char* coat;
  const char* blanket;
  const char* trim;
  const char* fringe;
  bool twoHumps;
};

constexpr CamelLook kCamelLooks[] = {
    {"#D9A066", "#3CC4B4", "#F8D34A", "#E8574A", false},
    {"#EBD3A8", "#E8574A", "#FFF6E0", "#F8D34A", true},
};

enum class Face { Awake, Sleepy, Dizzy };

// A leg is a round-capped stroke over a wider ink stroke: hip, knee, hoof.
void Leg(Doc& d, Pt hip, Pt knee, Pt hoof, const std::string& colour) {
  PathData p;
  p.M(hip).L(knee).L(hoof);
  d.Path(p, svg::Line(svg::kInk, 15));
  d.Path(p, svg::Line(colour, 8));
  d.Ellipse(hoof + Pt{-2, 1}, 6.5, 3.5, svg::Ink("#8A5A3A", 2.5));
}

void CamelHead(Doc& d, Pt at, Face face, const CamelLook& look) {
  const std::string coat = look.coat;
  const std::string shade = svg::Shade(coat, 0.16);
  PathData ear;
  ear.M(at + Pt{10, -8}).Q(at + Pt{16, -18}, at + Pt{19, -6}).Z();
  d.Path(ear, svg::Ink(shade, 3));
  PathData head;
  head.M(at + Pt{-22, 2}).C(at + Pt{-24, -8}, at + Pt{-12, -12}, at + Pt{0, -12});
  head.C(at + Pt{12, -12}, at + Pt{18, -4}, at + Pt{16, 4});
  head.C(at + Pt{14, 10}, at + Pt{4, 12}, at + Pt{-6, 12});
  head.C(at + Pt{-16, 12}, at + Pt{-21, 9}, at + Pt{-22, 2}).Z();
  d.Path(head, svg::Ink(coat, 4));
  d.Ellipse(at + Pt{-14, 7}, 8, 4.5, svg::Fill(svg::Tint(coat, 0.3)));  // muzzle
  d.Path(head, svg::Line(svg::kInk, 4));
  d.Ellipse(at + Pt{-18, 0}, 1.8, 1.2, svg::Fill(svg::kInk));  // nostril
  PathData mouth;
  mouth.M(at + Pt{-19, 7}).Q(at + Pt{-14, 10}, at + Pt{-9, 8});
  d.Path(mouth, svg::Line(svg::kInk, 2.5));
  const Pt eye = at + Pt{2, -3};
  switch (face) {
    case Face::Sleepy: {
      PathData lid;
      lid.M(eye + Pt{-5, 0}).Q(eye + Pt{0, 4}, eye + Pt{5, 0});
      d.Path(lid, svg::Line(svg::kInk, 3));
      break;
    }
    case Face::Dizzy: {
      // crossed-out eye: the camel has toppled over, not been hurt
      PathData x;
      x.M(eye + Pt{-4, -4}).L(eye + Pt{4, 4}).M(eye + Pt{4, -4}).L(eye + Pt{-4, 4});
      d.Path(x, svg::Line(svg::kInk, 3));
      break;
    }
    case Face::Awake: {
      d.Circle(eye, 5, svg::Ink("#FFFFFF", 2.5));
      d.Circle(eye + Pt{-1.2, 0.5}, 3, svg::Fill(svg::kInk));
      d.Circle(eye + Pt{-2.2, -0.8}, 1.1, svg::Fill("#FFFFFF"));
      PathData lashes;
      for (double a : {-110.0, -75.0, -40.0}) lashes.M(svg::Polar(eye, 5.5, a)).L(svg::Polar(eye, 9, a));
      d.Path(lashes, svg::Line(svg::kInk, 2));
      break;
    }
  }
}

// The body: chest at the left, one or two humps, rump at the right.
void CamelBody(Doc& d, double dy, Face face, const CamelLook& look) {
  const std::string coat = look.coat;
  auto p = [&](double x, double y) { return Pt{x, y + dy}; };
  // Neck first, so the head and body both sit over its ends.
  PathData neck;
  neck.M(p(60, 66)).C(p(48, 60), p(40, 46), p(36, 30)).L(p(50, 26));
  neck.C(p(54, 40), p(62, 48), p(74, 52)).Z();
  d.Path(neck, svg::Ink(coat, 4));
  PathData tail;
  tail.M(p(134, 54)).Q(p(142, 62), p(140, 76));
  d.Path(tail, svg::Line(svg::kInk, 4));
  d.Circle(p(140, 78), 3.5, svg::Fill("#8A5A3A"));
  PathData body;
  body.M(p(56, 62)).C(p(56, 48), p(66, 44), p(74, 44));
  if (look.twoHumps) {
    body.C(p(76, 26), p(84, 22), p(90, 24)).C(p(96, 26), p(98, 34), p(100, 34));
    body.C(p(102, 34), p(104, 24), p(112, 24)).C(p(120, 24), p(122, 36), p(124, 42));
  } else {
    body.C(p(80, 24), p(92, 18), p(100, 18)).C(p(112, 18), p(120, 32), p(124, 42));
  }
  body.C(p(136, 44), p(140, 54), p(138, 64)).C(p(136, 78), p(120, 82), p(100, 82));
  body.C(p(80, 82), p(58, 80), p(56, 62)).Z();
  d.Path(body, svg::Fill(coat));
  PathData belly;
  belly.M(p(62, 70)).C(p(80, 74), p(116, 76), p(136, 66)).C(p(132, 80), p(116, 82), p(100, 82));
  belly.C(p(80, 82), p(64, 80), p(62, 70)).Z();
  d.Path(belly, svg::Fill(svg::Shade(coat, 0.14)));
  // A little blanket over the hump (between the humps on the pale one).
  PathData blanket;
  if (look.twoHumps)
    blanket.M(p(86, 40)).C(p(92, 34), p(108, 34), p(114, 40)).L(p(118, 58)).C(p(106, 62), p(94, 62), p(82, 58)).Z();
  else
    blanket.M(p(80, 38)).C(p(90, 28), p(110, 28), p(120, 38)).L(p(122, 58)).C(p(106, 62), p(94, 62), p(78, 58)).Z();
  d.Path(blanket, svg::Ink(look.blanket, 3));
  d.Path(PathData().M(p(81, 52)).C(p(94, 56), p(106, 56), p(119, 52)), svg::Line(look.trim, 4));
  PathData fringe;
  for (int i = 0; i < 6; ++i) {
    const double x = 83 + i * 7, y = 59 + (i == 0 || i == 5 ? -1 : 1) * 0.8;
    fringe.M(p(x, y)).L(p(x, y + 5));
  }
  d.Path(fringe, svg::Line(look.fringe, 3));
  d.Path(body, svg::Line(svg::kInk, 4));
  d.Ellipse(p(look.twoHumps ? 88 : 96, 27), 6, 3, svg::Fill("#FFFFFF", 0.35));
  CamelHead(d, p(32, 24), face, look);
}

void StandingCamel(Doc& d, double swing, const CamelLook& look, Face face, double ground) {
  const std::string coat = look.coat;
  const std::string far = svg::Shade(coat, 0.2);
  // Front knees bend forward, hind hocks backward, as a camel's do.
  auto legs = [&](double hipX, double s, const std::string& colour, bool hind) {
    const Pt hip{hipX, 68};
    const Pt hoof{hipX - s * 14, ground};
    const Pt knee = Lerp(hip, hoof, 0.5) + Pt{hind ? 6.0 : -4.0, 0};
    Leg(d, hip, knee, hoof, colour);
  };
  legs(78, -swing, far, false);
  legs(124, swing, far, true);
  legs(68, swing, coat, false);
  legs(116, -swing, coat, true);
  CamelBody(d, 0, face, look);
}

}  // namespace

void Camel(Doc& d, CamelPose pose, int lookIndex) {
  const CamelLook& look = kCamelLooks[lookIndex == 1 ? 1 : 0];
  const std::string coat = look.coat;
  const std::string far = svg::Shade(coat, 0.2);
  const double ground = 110;
  // Folded legs tucked under a body lowered onto the sand.
  auto sitting = [&](double drop, Face face) {
    d.Ellipse({98, ground + 3}, 50, 4, svg::Fill(svg::kInk, 0.18));
    auto folded = [&](double x, const std::string& colour) {
      Leg(d, {x + 6, ground - 16}, {x - 18, ground - 7}, {x + 10, ground - 3}, colour);
    };
    folded(82, far);
    folded(134, far);
    CamelBody(d, drop, face, look);
    folded(74, coat);
    folded(124, coat);
  };
  switch (pose) {
    case CamelPose::Sit:
      sitting(22, Face::Sleepy);
      return;
    case CamelPose::StepA:
    case CamelPose::StepB:
      d.Ellipse({98, ground + 3}, 50, 4, svg::Fill(svg::kInk, 0.18));
      // Two frames of a pace: the near legs swing one way, the far ones the other.
      StandingCamel(d, pose == CamelPose::StepA ? 1 : -1, look, Face::Awake, ground);
      return;
    case CamelPose::Stumble:
      // The fall: it pitches forward over its front hooves...
      d.Ellipse({98, ground + 3}, 50, 4, svg::Fill(svg::kInk, 0.18));
      d.Open(svg::RotateAbout(-14, {62, ground}));
      StandingCamel(d, 0.4, look, Face::Awake, ground);
      d.Close();
      return;
    case CamelPose::Topple:
      // ...its legs give way...
      sitting(18, Face::Dizzy);
      return;
    case CamelPose::Down: {
      // ...and it lies in the sand, seeing stars.
      sitting(24, Face::Dizzy);
      PathData stars;
      for (const Pt c : {Pt{22, 22}, Pt{44, 12}, Pt{64, 24}}) {
        stars.M(c + Pt{0, -6}).L(c + Pt{1.8, -1.8}).L(c + Pt{6, 0}).L(c + Pt{1.8, 1.8}).L(c + Pt{0, 6});
        stars.L(c + Pt{-1.8, 1.8}).L(c + Pt{-6, 0}).L(c + Pt{-1.8, -1.8}).Z();
      }
      d.Path(stars, svg::Ink("#F8D34A", 2));
      return;
    }
  }
}

// The high point of the ridge: a little cairn with a pennant, where every camel
// walk turns from climbing to descending.
void HighPoint(Doc& d) {
  d.Ellipse({40, 94}, 30, 4, svg::Fill(svg::kInk, 0.18));
  d.Segment({44, 72}, {44, 12}, svg::Line(svg::kInk, 7));
  d.Segment({44, 72}, {44, 12}, svg::Line("#A86A3C", 3.5));
  PathData flag;
  flag.M({46, 14}).Q({60, 12}, {74, 22}).Q({60, 28}, {46, 32}).Z();
  d.Path(flag, svg::Ink("#E8574A", 3));
  const std::string stone = "#B9A58C";
  d.Ellipse({40, 82}, 26, 12, svg::Ink(stone, 3.5));
  d.Ellipse({34, 68}, 17, 9, svg::Ink(svg::Tint(stone, 0.2), 3.5));
  d.Ellipse({46, 58}, 11, 7, svg::Ink(svg::Tint(stone, 0.35), 3.5));
}

}  // namespace content::pictures
