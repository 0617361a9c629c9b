#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/pictures.h"

namespace content::pictures {

namespace {

constexpr double kW = 1334, kH = 750;
constexpr double kSeaTop = 474;  // the horizon

struct Palette {
  const char* skyTop;
  const char* skyLow;
  const char* sand;
  const char* sea;
  const char* glow;  // sun or moon
};

Palette PaletteOf(TimeOfDay when) {
  switch (when) {
    case TimeOfDay::Morning: return {"#9ED8F0", "#F6E7C8", "#E9C77B", "#5CC3D6", "#FFE9A8"};
    case TimeOfDay::Noon: return {"#4FB3E8", "#BFE6F7", "#F0CF7A", "#2FA3D4", "#FFF4C2"};
    case TimeOfDay::Sunset: return {"#F28C5B", "#6B4C8A", "#C98A5A", "#5E4A86", "#FFC36B"};
    case TimeOfDay::Night: return {"#1C2350", "#3A2E6B", "#6E5A7E", "#262C5E", "#FFF3C9"};
  }
  return {"#9ED8F0", "#F6E7C8", "#E9C77B", "#5CC3D6", "#FFE9A8"};
}

// A dune crest as a sum of slow waves, so the ridge the camels walk stays gentle.
struct Crest {
  double base, amp, phase, waves;
  double Y(double x) const {
    const double a = x / kW * 6.2832 * waves + phase;
    return base + amp * std::sin(a) + amp * 0.35 * std::sin(2.3 * a + 1.1);
  }
};

constexpr int kCrestSamples = 12;

double SampleX(int i) { return -20 + (kW + 40) * i / kCrestSamples; }

// One dune as a band from its crest down to a little below the next crest.
// Rasterising costs by covered area, so the layers barely overlap: a full
// screen of overdraw would cost as much as the whole picture is allowed.
PathData DuneBand(const Crest& top, const Crest* next) {
  std::vector<Pt> crest;
  for (int i = 0; i <= kCrestSamples; ++i) crest.push_back({SampleX(i), top.Y(SampleX(i))});
  PathData d;
  d.Through(crest, false);
  if (!next) return d.L({kW + 20, kH + 10}).L({-20, kH + 10}).Z();
  std::vector<Pt> under;
  for (int i = kCrestSamples; i >= 0; --i) {
    const double x = SampleX(i);
    under.push_back({x, std::max(next->Y(x), top.Y(x)) + 8});
  }
  d.Through(under, false);
  return d.Z();
}

PathData CrestLine(const Crest& c, double dy = 0) {
  std::vector<Pt> pts;
  for (int i = 0; i <= kCrestSamples; ++i) pts.push_back({SampleX(i), c.Y(SampleX(i)) + dy});
  PathData d;
  return d.Through(pts, false);
}

// The shaded lee side of each hump: from a crest's peak down its right slope.
// Drawn right after its own dune, so the next dune covers where it runs out.
void LeeShadows(Doc& d, const Crest& c, const std::string& colour, double depth) {
  for (double x = 40; x < kW; x += 4) {
    const bool peak = c.Y(x) < c.Y(x - 4) && c.Y(x) <= c.Y(x + 4);
    if (!peak) continue;
    const double span = 230;
    std::vector<Pt> slope;
    for (int i = 0; i <= 6; ++i) slope.push_back({x + span * i / 6, c.Y(x + span * i / 6)});
    PathData s;
    s.Through(slope, false);
    s.C({x + span * 0.7, c.Y(x + span * 0.7) + depth}, {x + span * 0.25, c.Y(x) + depth},
        {x, c.Y(x)}).Z();
    d.Path(s, svg::Fill(colour));
  }
}

void Palm(Doc& d, Pt foot, double height, double lean, const std::string& trunk,
          const std::string& leaf) {
  const Pt top = foot + Pt{lean, -height};
  PathData t;
  t.M(foot + Pt{-6, 0}).Q(foot + Pt{lean * 0.2 - 5, -height * 0.55}, top + Pt{-3, 0});
  t.L(top + Pt{3, 0}).Q(foot + Pt{lean * 0.2 + 5, -height * 0.55}, foot + Pt{6, 0}).Z();
  d.Path(t, svg::Ink(trunk, 3));
  // One path per part: every element costs a pass over the picture, so the
  // leaves of a palm go together.
  PathData rings;
  for (int i = 1; i < 5; ++i) {
    const double k = i / 5.0;
    const Pt p = Lerp(foot, top, k) + Pt{-lean * 0.18 * std::sin(k * 3.14159), 0};
    rings.M(p + Pt{-4, 0}).L(p + Pt{4, -2});
  }
  d.Path(rings, svg::Line(svg::Shade(trunk, 0.3), 2));
  const double spread = height * 0.55;
  PathData leaves;
  for (double a : {170.0, 205.0, 245.0, 295.0, 335.0, 10.0}) {
    // Leaves arch up from the crown and droop at their tips.
    const Pt tip = svg::Polar(top, spread, a) + Pt{0, spread * 0.35};
    const Pt mid = svg::Polar(top, spread * 0.6, a) + Pt{0, -spread * 0.18};
    const Pt side{-(tip.y - top.y) * 0.24, (tip.x - top.x) * 0.24};
    leaves.M(top).Q(mid + side, tip).Q(mid - side, top).Z();
  }
  d.Path(leaves, svg::Ink(leaf, 2.5));
  PathData nuts;
  for (const Pt& n : {top + Pt{-3, 4}, top + Pt{4, 5}})
    nuts.M(n + Pt{-4.5, 0}).A(4.5, 4.5, true, true, n + Pt{4.5, 0}).A(4.5, 4.5, true, true, n + Pt{-4.5, 0}).Z();
  d.Path(nuts, svg::Ink(trunk, 2.5));
}

void Sun(Doc& d, Pt c, double r, const Palette& p) {
  d.Circle(c, r * 1.55, svg::Fill(p.glow, 0.2));
  d.Circle(c, r, svg::Fill(p.glow));
  d.Circle(c + Pt{-r * 0.28, -r * 0.3}, r * 0.42, svg::Fill("#FFFFFF", 0.45));
}

void Moon(Doc& d, Pt c, double r, const Palette& p) {
  d.Circle(c, r * 1.8, svg::Fill(p.glow, 0.08));
  d.Circle(c, r * 1.35, svg::Fill(p.glow, 0.12));
  // A crescent: the lit circle less a circle shifted up and right, traced as
  // the outer arc out and the inner arc back between the two crossings.
  const Pt o = c + Pt{r * 0.42, -r * 0.3};
  const double ri = r * 0.86;
  const double dx = o.x - c.x, dy = o.y - c.y, dist = std::hypot(dx, dy);
  const double along = (dist * dist + r * r - ri * ri) / (2 * dist);
  const double across = std::sqrt(r * r - along * along);
  const Pt mid = c + Pt{dx / dist * along, dy / dist * along};
  const Pt a = mid + Pt{-dy / dist * across, dx / dist * across};
  const Pt b = mid + Pt{dy / dist * across, -dx / dist * across};
  PathData m;
  m.M(a).A(r, r, true, true, b).A(ri, ri, true, false, a).Z();
  d.Path(m, svg::Fill(p.glow));
  d.Circle(c + Pt{-r * 0.62, r * 0.05}, r * 0.1, svg::Fill(svg::Shade(p.glow, 0.12)));
  d.Circle(c + Pt{-r * 0.35, r * 0.58}, r * 0.07, svg::Fill(svg::Shade(p.glow, 0.12)));
}

void Star(PathData& s, Pt c, double r) {
  const double k = r * 0.22;
  s.M(c + Pt{0, -r}).Q(c + Pt{k, -k}, c + Pt{r, 0}).Q(c + Pt{k, k}, c + Pt{0, r});
  s.Q(c + Pt{-k, k}, c + Pt{-r, 0}).Q(c + Pt{-k, -k}, c + Pt{0, -r}).Z();
}

void FlatCloud(Doc& d, Pt at, double w, const std::string& colour, double opacity) {
  PathData c;
  const double h = w * 0.16;
  c.M(at + Pt{0, 0}).Q(at + Pt{w * 0.06, -h}, at + Pt{w * 0.22, -h * 0.8});
  c.Q(at + Pt{w * 0.35, -h * 2.1}, at + Pt{w * 0.55, -h * 1.2});
  c.Q(at + Pt{w * 0.75, -h * 1.7}, at + Pt{w * 0.84, -h * 0.6});
  c.Q(at + Pt{w * 0.98, -h * 0.6}, at + Pt{w, 0}).Z();
  d.Path(c, svg::Fill(colour, opacity));
}

void Sea(Doc& d, TimeOfDay when, const Palette& p, double sunX) {
  d.Rect(-10, kSeaTop, kW + 20, 86, 0, svg::Fill(p.sea));
  d.Rect(-10, kSeaTop, kW + 20, 7, 0, svg::Fill(svg::Tint(p.sea, 0.3)));
  for (int i = 0; i < 9; ++i) {
    const double x = 60 + i * 148 + (i % 2) * 40, y = kSeaTop + 18 + (i % 3) * 10;
    PathData wave;
    wave.M({x, y}).Q({x + 14, y - 5}, {x + 28, y});
    d.Path(wave, svg::Line(svg::Tint(p.sea, 0.4), 3, 0.7));
  }
  if (when == TimeOfDay::Sunset || when == TimeOfDay::Night) {
    // The light of the low sun (or the moon) broken up on the water.
    PathData glint;
    for (int i = 0; i < 5; ++i) {
      const double y = kSeaTop + 12 + i * 8, half = 70 - i * 11;
      glint.M({sunX - half, y}).L({sunX + half, y});
    }
    d.Path(glint, svg::Line(p.glow, 4, when == TimeOfDay::Night ? 0.35 : 0.7));
  }
}

}  // namespace

void Background(Doc& d, TimeOfDay when) {
  const Palette p = PaletteOf(when);
  d.LinearGradient("sky", {0, 0}, {0, kSeaTop}, {{0, p.skyTop}, {1, p.skyLow}});
  // past the edges like the sea and the dunes: drawn at any size, the border pixels
  // are then wholly covered, the picture solid, and copying it needs no blending
  d.Rect(-10, -10, kW + 20, kSeaTop + 18, 0, svg::Fill("url(#sky)"));

  double lightX = 0;
  switch (when) {
    case TimeOfDay::Morning:
      lightX = 230;
      Sun(d, {lightX, 392}, 56, p);
      break;
    case TimeOfDay::Noon:
      lightX = 1150;
      Sun(d, {lightX, 96}, 52, p);
      break;
    case TimeOfDay::Sunset:
      lightX = 930;
      Sun(d, {lightX, kSeaTop + 4}, 86, p);
      break;
    case TimeOfDay::Night: {
      lightX = 1120;
      Moon(d, {lightX, 104}, 46, p);
      // Stars keep to the top band and the corners: the middle is where fish fly.
      // Each its own element: one path spanning the sky would rasterise its whole box.
      const Pt big[] = {{90, 60}, {330, 38}, {610, 70}, {870, 32}, {1260, 58}, {46, 250}, {1290, 300}};
      for (const Pt& s : big) {
        PathData star;
        Star(star, s, 9);
        d.Path(star, svg::Fill("#FFF3C9"));
      }
      const Pt dots[] = {{200, 82}, {470, 24}, {540, 92}, {740, 44}, {990, 76}, {1010, 22},
                         {1220, 150}, {150, 170}, {1300, 420}, {30, 400}, {420, 60}, {690, 20}};
      for (const Pt& s : dots) d.Circle(s, 2.6, svg::Fill("#FFF3C9", 0.8));
      break;
    }
  }

  // Low cloud banks on the horizon, far away and pale.
  const std::string haze = when == TimeOfDay::Night ? "#4A3F7E" : "#FFFFFF";
  const double hazeOpacity = when == TimeOfDay::Sunset ? 0.3 : (when == TimeOfDay::Night ? 0.6 : 0.55);
  FlatCloud(d, {40, kSeaTop + 2}, 260, haze, hazeOpacity);
  FlatCloud(d, {590, kSeaTop + 2}, 180, haze, hazeOpacity * 0.8);
  FlatCloud(d, {1060, kSeaTop + 2}, 220, haze, hazeOpacity);

  Sea(d, when, p, lightX);

  // Three dunes: the ridge behind (camels walk its crest), a middle one and the
  // nearest, darkest one along the bottom edge.
  const std::string sand = p.sand;
  const Crest ridge{538, 12, 0.4, 1.1}, middle{628, 16, 3.1, 0.8}, near{704, 12, 5.0, 1.3};
  // Palms stand behind the ridge at its two ends, clear of the middle of the sky.
  const bool dark = when == TimeOfDay::Night || when == TimeOfDay::Sunset;
  const std::string trunk = dark ? svg::Mix("#A86A3C", p.skyLow, 0.45) : "#A86A3C";
  const std::string leaf = dark ? svg::Mix("#5DAA5A", p.skyLow, 0.5) : "#5DAA5A";
  Palm(d, {96, ridge.Y(96) + 10}, 96, -10, trunk, leaf);
  Palm(d, {150, ridge.Y(150) + 10}, 70, 12, trunk, leaf);
  Palm(d, {1262, ridge.Y(1262) + 10}, 86, 10, trunk, leaf);

  d.Path(DuneBand(ridge, &middle), svg::Fill(svg::Tint(sand, 0.1)));
  LeeShadows(d, ridge, sand, 40);
  d.Path(CrestLine(ridge), svg::Line(svg::Shade(sand, 0.3), 3.5));
  d.Path(DuneBand(middle, &near), svg::Fill(sand));
  LeeShadows(d, middle, svg::Shade(sand, 0.08), 46);
  d.Path(CrestLine(middle, 2), svg::Line(svg::Tint(sand, 0.3), 4));
  d.Path(DuneBand(near, nullptr), svg::Fill(svg::Shade(sand, 0.16)));
  LeeShadows(d, near, svg::Shade(sand, 0.24), 40);
  d.Path(CrestLine(near, 2), svg::Line(svg::Tint(sand, 0.1), 4));

  // Wind ripples and a few tufts: small, low, and all on the sand.
  for (int i = 0; i < 7; ++i) {
    const double x = 90 + i * 180 + (i % 3) * 20;
    const Crest& c = i % 2 == 0 ? ridge : middle;
    const double y = c.Y(x + 30) + (i % 2 == 0 ? 30 : 34);
    PathData ripple;
    ripple.M({x, y}).Q({x + 30, y - 7}, {x + 60, y});
    d.Path(ripple, svg::Line(svg::Shade(sand, 0.18), 3, 0.8));
  }
  for (const double x : {150.0, 520.0, 990.0, 1250.0}) {
    const double y = std::max(near.Y(x) + 26, 726.0);
    PathData tuft;
    for (double a : {-35.0, -12.0, 10.0, 32.0})
      tuft.M({x, y}).Q({x + a * 0.3, y - 14}, svg::Polar({x, y}, 22, -90 + a));
    d.Path(tuft, svg::Line(when == TimeOfDay::Night ? "#4E6A5C" : "#8AA84E", 4));
  }
}

void Cloud(Doc& d) {
  const Pt puffs[] = {{62, 58}, {104, 44}, {150, 48}, {186, 62}};
  const double radii[] = {28, 36, 31, 22};
  const std::string shade = "#DCE7F3";
  // A shaded copy underneath, then the white on top a little higher: two tones,
  // no outline, so clouds stay behind everything else.
  for (int pass = 0; pass < 2; ++pass) {
    const double dy = pass == 0 ? 6 : 0;
    const svg::Paint paint = svg::Fill(pass == 0 ? shade : "#FFFFFF");
    for (int i = 0; i < 4; ++i) d.Circle(puffs[i] + Pt{0, dy}, radii[i], paint);
    d.Rect(30, 54 + dy, 184, 30, 15, paint);
  }
}

}  // namespace content::pictures
