// The result screens' marks: single play's rank star, the versus crowns and the
// frames and plates that take each player's colour.
#include <cmath>
#include <vector>

#include "content/art/pictures.h"

namespace content::pictures {

namespace {

constexpr const char* kCream = "#FFF6E0";
constexpr const char* kGold = "#F8D34A";
constexpr const char* kSilver = "#D9DEE8";

// Ten corners, 36 degrees apart, alternate between the two radii, starting straight up at -90.
// Around {60, 63} with an outer radius of 54, the first lies at {60, 9}.
std::vector<Pt> StarPoints(Pt c, double outer, double inner) {
  std::vector<Pt> pts;
  for (int i = 0; i < 10; ++i) pts.push_back(svg::Polar(c, i % 2 == 0 ? outer : inner, -90 + 36 * i));
  return pts;
}

// A crown of three points with a band and jewels, in one metal.
void CrownIn(Doc& d, const char* metal) {
  d.Open("translate(5,5)");
  const std::string dark = svg::Shade(metal, 0.3);
  PathData body;
  body.M({18, 92}).L({10, 34}).L({42, 60}).L({70, 18}).L({98, 60}).L({130, 34}).L({122, 92}).Z();
  d.Path(body, svg::Ink(metal, 6));
  PathData shade;
  shade.M({22, 92}).L({18, 70}).L({122, 70}).L({118, 92}).Z();
  d.Path(shade, svg::Fill(dark, 0.55));
  // The band spans 86 to 106 and is drawn over the body and its shading, hiding their lower edges
  // at 92.
  d.Rect(14, 86, 112, 20, 8, svg::Ink(metal, 5));
  d.Rect(22, 90, 96, 5, 2.5, svg::Fill("#FFFFFF", 0.45));
  // These centres repeat the body's three peaks, so reshaping the crown means moving them as well.
  for (Pt p : {Pt{10, 34}, Pt{70, 18}, Pt{130, 34}}) d.Circle(p, 7, svg::Ink(kCream, 4));
  d.Circle({70, 66}, 8, svg::Ink("#E8505B", 3.5));
  d.Circle({40, 74}, 5, svg::Ink("#3CC4B4", 3));
  d.Circle({100, 74}, 5, svg::Ink("#3CC4B4", 3));
  PathData shine;
  shine.M({30, 44}).L({40, 52}).L({36, 80}).L({28, 80}).Z();
  d.Path(shine, svg::Fill("#FFFFFF", 0.35));
  d.Close();
}

}  // namespace

void RankStar(Doc& d) {
  const Pt c{60, 63};
  PathData star;
  star.Poly(StarPoints(c, 54, 24), true);
  d.Path(star, svg::Ink(kGold, 6));
  PathData inner;
  inner.Poly(StarPoints(c, 36, 16), true);
  d.Path(inner, svg::Fill(svg::Shade(kGold, 0.18)));
  PathData face;
  // The pale star is raised 3 units as well as being smaller, so more of the darker star shows
  // below it than above, which gives a bevelled look.
  face.Poly(StarPoints({c.x, c.y - 3}, 30, 13), true);
  d.Path(face, svg::Fill(svg::Tint(kGold, 0.35)));
  d.Circle({48, 48}, 6, svg::Fill("#FFFFFF", 0.7));
}

void CrownGold(Doc& d) { CrownIn(d, kGold); }
void CrownSilver(Doc& d) { CrownIn(d, kSilver); }

void VsFrame(Doc& d) {
  // drawn light so that a player's colour tints it; the ink stays ink
  d.Open("scale(0.85)");
  // The scale shrinks everything inside, strokes included: this shadow's right edge at 394 lands
  // near 335, and the frame's 7 unit outline comes out at about 6.
  d.Rect(6, 8, 388, 220, 30, svg::Fill(svg::kInk, 0.35));
  d.Rect(4, 4, 388, 216, 28, svg::Ink("#F2F2F2", 7));
  d.Rect(20, 58, 356, 146, 18, svg::Fill("#FFFFFF", 0.9));
  d.Rect(20, 58, 356, 146, 18, svg::Line(svg::kInk, 4));
  d.Rect(36, 16, 200, 8, 4, svg::Fill("#FFFFFF", 0.6));
  d.Close();
}

void PlayerPlate(Doc& d) {
  // Both radii are half their rectangle's height, 39 of 78 and 29 of 58, which makes the ends full
  // half circles.
  d.Rect(4, 6, 352, 78, 39, svg::Ink("#F2F2F2", 5));
  d.Rect(16, 16, 328, 58, 29, svg::Fill(svg::kInk, 0.62));
  d.Rect(48, 10, 240, 5, 2.5, svg::Fill("#FFFFFF", 0.5));
}

void KeyCap(Doc& d) {
  d.Rect(5, 9, 70, 66, 14, svg::Fill(svg::kInk, 0.5));
  d.Rect(4, 4, 70, 66, 14, svg::Ink("#F2F2F2", 5));
  d.Rect(12, 10, 54, 46, 10, svg::Fill("#FFFFFF", 0.55));
}

}  // namespace content::pictures
