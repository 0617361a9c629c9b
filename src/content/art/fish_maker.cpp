/*
 * Draws one fish into an svg::Doc from a Look, which supplies its measures, colours and choice of
 * features. Body turns positions along and across the fish into picture points, and the Draw
 * helpers place their shapes through it, so a change of measures carries the fins, marks and face
 * along. Draw paints from back to front: tail and fins first, then the body fill that covers their
 * roots, then shading, marks, outline, gill, side fin and face. The eye's place is worked out once
 * in EyePlace; the gill follows from it, and the marks and side fin follow from the gill. The
 * frame number changes only the angles of the tail and the side fin.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/art/fish_maker.h"

namespace content::fish {
namespace {

using svg::Doc;
using svg::PathData;
using svg::Pt;

constexpr double kPi = std::numbers::pi;

// The body lives in (t, v): t runs from the nose (0) to the tail root (1), v from
// the back edge (-1) through the mid line (0) to the belly edge (1). Anything
// drawn with |v| <= 1 stays inside the outline, which is how markings keep to
// the body without clip paths (the rasteriser has none).
class Body {
 public:
  // Keeps a reference, not a copy, so the Look must outlive the Body.
  explicit Body(const Look& l) : l_(l) {}

  // Gives the share of full height at t: 0 at the nose, 1 at the peak, waist at the tail root.
  // Both halves are level at the peak when blunt is above 1, so they join without a corner. The
  // peak must stay below 1, since 1 - peak is a divisor.
  double Profile(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    if (t < l_.peak) {
      // u falls from 1 at the nose to 0 at the peak along a superellipse, and a larger blunt fills
      // out the head. Halfway there, at u = 0.5, blunt 2 gives 0.87 of the height and blunt 2.6
      // gives 0.93.
      const double u = (l_.peak - t) / l_.peak;
      return std::pow(std::max(0.0, 1.0 - std::pow(u, l_.blunt)), 1.0 / l_.blunt);
    }
    // Half a cosine wave eases the height down to the waist. With waist 0.3, the midpoint s = 0.5
    // gives 0.3 + 0.7 * 0.5 = 0.65.
    const double s = (t - l_.peak) / (1.0 - l_.peak);
    return l_.waist + (1.0 - l_.waist) * (0.5 + 0.5 * std::cos(kPi * s));
  }

  // Only the height clamps t, so x runs on past the root when t is above 1. At t = 0 the height is
  // 0 and every v lands on the nose point. With noseX 16, rootX 110, midY 62 and topH 42, the back
  // at a peak of 0.48 is about (61, 20).
  Pt At(double t, double v) const {
    const double h = (v < 0 ? l_.topH : l_.botH) * Profile(t);
    return {l_.noseX + t * (l_.rootX - l_.noseX), l_.midY + v * h};
  }

  // Outward normal of the back (side < 0) or belly (side > 0) edge.
  Pt Normal(double t, double side) const {
    const double v = side < 0 ? -1.0 : 1.0;
    // The slope comes from two edge points up to 0.02 apart in t, one-sided at the ends. It runs
    // from nose to tail, so a quarter turn points up for the back and down for the belly. Keep t
    // within 0 to 1: well past the root the two points swap order and the normal flips inward.
    const Pt d = At(std::min(1.0, t + 0.01), v) - At(std::max(0.0, t - 0.01), v);
    const double len = std::hypot(d.x, d.y);
    return side < 0 ? Pt{d.y / len, -d.x / len} : Pt{-d.y / len, d.x / len};
  }
  Pt Edge(double t, double side, double out) const {
    return At(t, side < 0 ? -1.0 : 1.0) + Normal(t, side) * out;
  }

  double AvgH() const { return 0.5 * (l_.topH + l_.botH); }
  double Length() const { return l_.rootX - l_.noseX; }
  // The middle of the tail stalk, which is off midY when back and belly heights differ: topH 24
  // and botH 20 lift it by 2 * waist.
  Pt Root() const { return {l_.rootX, l_.midY + 0.5 * (l_.botH - l_.topH) * l_.waist}; }

  // Samples bunched toward the nose, where the outline turns fastest.
  std::vector<double> Samples() const {
    std::vector<double> ts;
    // Cosine steps put the first sample at about 0.03 of the peak and the sixth on the peak
    // itself. The nose is left out because Outline adds it once for both edges.
    for (int k = 1; k <= 6; ++k) ts.push_back(l_.peak * (1.0 - std::cos(k * kPi / 12.0)));
    for (int k = 1; k <= 6; ++k) ts.push_back(l_.peak + (1.0 - l_.peak) * k / 6.0);
    return ts;
  }

  PathData Outline() const {
    std::vector<Pt> pts{At(0, 0)};
    const auto ts = Samples();
    for (double t : ts) pts.push_back(At(t, -1));
    // One point beyond the root rounds off the end of the stalk between the back and belly edges.
    pts.push_back(Root() + Pt{0.5 * l_.waist * AvgH(), 0});
    for (auto it = ts.rbegin(); it != ts.rend(); ++it) pts.push_back(At(*it, 1));
    PathData d;
    return d.Through(pts, true);
  }

  // A region between two v curves over [t0, t1], the far edge traced closely.
  template <class V0, class V1>
  PathData Region(double t0, double t1, V0 v0, V1 v1, int n = 10) const {
    std::vector<Pt> a, b;
    for (int i = 0; i <= n; ++i) {
      const double t = t0 + (t1 - t0) * i / n;
      a.push_back(At(t, v0(t)));
      b.push_back(At(t, v1(t)));
    }
    PathData d;
    d.Through(a, false);
    // The way back along v1 is made of straight steps, so a larger n is what keeps a curved edge
    // looking smooth.
    for (auto it = b.rbegin(); it != b.rend(); ++it) d.L(*it);
    return d.Z();
  }

  // A band across the body, bowed toward the head like the rings of a real fish.
  PathData Stripe(double t, double width, double bow) const {
    std::vector<Pt> pts;
    const int n = 8;
    for (int i = 0; i <= n; ++i) {
      const double v = -1.0 + 2.0 * i / n;
      // The shift toward the nose is the full bow at v = 0 and fades to nothing at v = -1 and 1.
      // This loop goes down the front side and the next comes back up the rear one, giving a
      // single ring.
      pts.push_back(At(t - 0.5 * width - bow * (1 - v * v), v));
    }
    for (int i = n; i >= 0; --i) {
      const double v = -1.0 + 2.0 * i / n;
      pts.push_back(At(t + 0.5 * width - bow * (1 - v * v), v));
    }
    PathData d;
    return d.Poly(pts, true);
  }

 private:
  const Look& l_;
};

// What the helpers share during one Draw call. The references are borrowed, so a Tools must not be
// kept after that call.
struct Tools {
  const Look& l;
  const Body& b;
  Doc& d;
  double u;  // one unit of detail, scaled with the body
};

void DrawTail(const Tools& k, int frame) {
  const Look& l = k.l;
  const Pt r = k.b.Root();
  const double len = l.tailLen, s = l.tailSpread * k.b.AvgH();
  const double base = l.waist * k.b.AvgH() * 0.95;
  // Tail shapes are given in units of the tail: x = 1 is tailLen behind the root, and y = -1 and 1
  // are the spread above and below it.
  auto p = [&](double x, double y) { return Pt{r.x + x * len, r.y + y * s}; };
  // The tail starts 6 units inside the body so that the later body fill hides the join. Each shape
  // must end at bottom, because the closing line back to top is meant to lie under the body.
  const Pt top{r.x - 6, r.y - base}, bottom{r.x - 6, r.y + base};
  PathData d;
  d.M(top);
  std::vector<Pt> rays;
  switch (l.tail) {
    case Tail::Fork:
      d.Q(p(0.45, -0.35), p(1, -1)).Q(p(0.72, -0.3), p(0.55, 0)).Q(p(0.72, 0.3), p(1, 1));
      d.Q(p(0.45, 0.35), bottom);
      rays = {p(0.62, -0.52), p(0.62, 0.52)};
      break;
    case Tail::Fan:
      d.C(p(0.3, -1.05), p(1.05, -1.0), p(1.02, 0)).C(p(1.05, 1.0), p(0.3, 1.05), bottom);
      rays = {p(0.72, -0.5), p(0.82, 0), p(0.72, 0.5)};
      break;
    case Tail::Crescent:
      d.Q(p(0.5, -0.3), p(1.05, -1.1)).Q(p(0.42, 0), p(1.05, 1.1)).Q(p(0.5, 0.3), bottom);
      rays = {p(0.6, -0.55), p(0.6, 0.55)};
      break;
    case Tail::Square:
      d.Q(p(0.55, -0.85), p(1, -0.88)).Q(p(0.86, 0), p(1, 0.88)).Q(p(0.55, 0.85), bottom);
      rays = {p(0.75, -0.5), p(0.75, 0), p(0.75, 0.5)};
      break;
    case Tail::Veil:
      d.C(p(0.4, -1.3), p(1.1, -1.25), p(1.15, -0.6)).Q(p(0.82, -0.3), p(1, 0));
      d.Q(p(0.82, 0.3), p(1.15, 0.6)).C(p(1.1, 1.25), p(0.4, 1.3), bottom);
      rays = {p(0.8, -0.7), p(0.72, 0), p(0.8, 0.7)};
      break;
  }
  d.Z();
  const double angle = frame == 0 ? -l.flap : l.flap;
  // Turning about the root keeps the join in place while the tip swings to either side.
  k.d.Open(svg::RotateAbout(angle, r));
  k.d.Path(d, svg::Ink(l.fin, l.line));
  PathData ray;
  for (const Pt& e : rays) ray.M(Pt{r.x + 4, r.y}).L(e);
  k.d.Path(ray, svg::Line(svg::Shade(l.fin, 0.28), l.line * 0.5));
  k.d.Close();
}

void DrawDorsal(const Tools& k) {
  const Look& l = k.l;
  const Body& b = k.b;
  const double a = l.dorsalFrom, e = l.dorsalTo, w = e - a, h = l.dorsalH;
  // Fin tips are pushed toward the tail by 0.35 of their height, so taller points sweep back
  // further.
  auto lean = [&](double t, double out) { return b.Edge(t, -1, out) + Pt{out * 0.35, 0}; };
  PathData d;
  // The fin begins and ends at v = -0.6, inside the body, so that its inked base is covered by the
  // body fill.
  d.M(b.At(a, -0.6)).L(b.At(a, -1));
  switch (l.dorsal) {
    case Dorsal::None:
      return;
    case Dorsal::Sail:
      d.Through({b.At(a, -1), lean(a + 0.15 * w, h * 0.8), lean(a + 0.42 * w, h),
                 lean(a + 0.8 * w, h * 0.75), lean(e, h * 0.3), b.At(e, -1)},
                false);
      break;
    case Dorsal::Spines:
      for (int i = 0; i < l.spines; ++i) {
        const double t0 = a + w * i / l.spines;
        const double t1 = a + w * (i + 1) / l.spines;
        // The spines rise to an arch: of six, the outer ones reach about 0.82 of h and the middle
        // two about 0.99.
        const double grow = 0.75 + 0.25 * std::sin(kPi * (i + 0.5) / l.spines);
        d.L(b.At(t0, -1)).L(lean(t0 + 0.62 * (t1 - t0), h * grow));
      }
      d.L(b.At(e, -1));
      break;
    case Dorsal::Ridge: {
      std::vector<Pt> pts{b.At(a, -1)};
      // Few, deep scallops: narrow ones read as spines, and spines mean a bad fish.
      const int bumps = std::clamp(l.spines - 3, 2, 3);
      for (int i = 0; i < bumps; ++i) {
        // Each bump is 0.15 of h lower than the one before: h, 0.85 h, then 0.7 h. Between bumps
        // the edge dips to 0.35 of h, and only the last one comes down to the back.
        const double t0 = a + w * i / bumps, t1 = a + w * (i + 1) / bumps, top = h * (1.0 - 0.15 * i);
        pts.push_back(lean(t0 + 0.22 * (t1 - t0), top * 0.82));
        pts.push_back(lean(t0 + 0.5 * (t1 - t0), top));
        pts.push_back(lean(t0 + 0.78 * (t1 - t0), top * 0.82));
        pts.push_back(i + 1 == bumps ? b.At(t1, -1) : lean(t1, h * 0.35));
      }
      d.Through(pts, false);
      break;
    }
    case Dorsal::Shark:
      d.Q(b.Edge(a + 0.35 * w, -1, h * 0.8), lean(a + 0.62 * w, h));
      d.Q(b.Edge(a + 0.82 * w, -1, h * 0.3), b.At(e, -1));
      break;
  }
  d.L(b.At(e, -0.6)).Z();
  k.d.Path(d, svg::Ink(l.fin, l.line));
}

void DrawBellyFin(const Tools& k) {
  const Body& b = k.b;
  const double h = k.l.botH * 0.42;
  PathData d;
  // Rooted at v = 0.6 for the same reason as the dorsal fin: the body fill must hide the base.
  d.M(b.At(0.5, 0.6)).L(b.At(0.5, 1));
  d.Q(b.Edge(0.56, 1, h * 0.9), b.Edge(0.66, 1, h) + Pt{h * 0.5, 0});
  d.Q(b.Edge(0.68, 1, h * 0.3), b.At(0.72, 1)).L(b.At(0.72, 0.6)).Z();
  k.d.Path(d, svg::Ink(k.l.fin, k.l.line));
}

void DrawSpikes(const Tools& k) {
  const Body& b = k.b;
  PathData d;
  for (double side : {-1.0, 1.0}) {
    for (int i = 0; i < 7; ++i) {
      // Seven spikes on each edge, from t = 0.14 to 0.80. The bases are about 0.09 wide on a step
      // of 0.11, which leaves a small gap between neighbours.
      const double t = 0.14 + 0.11 * i;
      const Pt tip = b.Edge(t + 0.04, side, 7 * k.u);  // leaning back, as if swept by the swim
      d.M(b.At(t - 0.045, side * 0.85)).L(b.At(t - 0.04, side)).L(tip);
      d.L(b.At(t + 0.045, side)).L(b.At(t + 0.05, side * 0.85)).Z();
    }
  }
  k.d.Path(d, svg::Ink(svg::Tint(k.l.fin, 0.25), k.l.line * 0.75));
}

// A circle, used for the eye and also for the spots already placed in DrawMarks.
struct EyeSpot {
  Pt c;
  double r;
};

// Anything that must line up with the eye has to ask here. With noseX 16, rootX 110, peak 0.48,
// eyeSize 0.8 and an average height of 41, the eye is centred at x = 42.3 with radius 9.84.
EyeSpot EyePlace(const Look& l, const Body& b) {
  const double t = l.peak * 0.55;
  const Pt c = b.At(t, -0.28);
  return {Pt{c.x + 1.5, c.y}, l.eyeSize * 0.3 * b.AvgH()};
}

// The gill lies 0.75 of an eye radius behind the eye's rear edge. For the eye worked out above
// that is t = 0.46. The marks and the side fin use this value even when no gill line is drawn.
double GillT(const Look& l, const Body& b) {
  const EyeSpot e = EyePlace(l, b);
  return (e.c.x + e.r * 1.75 - l.noseX) / b.Length();
}

void DrawMarks(const Tools& k) {
  const Look& l = k.l;
  const Body& b = k.b;
  Doc& d = k.d;
  const double tg = GillT(l, b);
  // The seed comes from the look alone, so the spots fall in the same places in every frame and do
  // not jump as the fish swims.
  Rng rng(l.seed * 7919 + 13);
  auto in = [&](Pt p, double r) {
    // A spot keeps clear of the outline and of the eye.
    for (double t = 0.02; t <= 1.0; t += 0.02) {
      const Pt top = b.At(t, -1), bot = b.At(t, 1);
      if (std::abs(top.x - p.x) < r + 2 && (p.y - r < top.y + 3 || p.y + r > bot.y - 3)) return false;
    }
    const EyeSpot e = EyePlace(l, b);
    return std::hypot(p.x - e.c.x, p.y - e.c.y) > e.r + r + 3 && p.x > l.noseX + r + 6;
  };
  switch (l.pattern) {
    case Pattern::None:
      break;
    case Pattern::Stripes:
      for (int i = 0; i < l.marks; ++i) {
        // Spreads the stripes from just behind the gill to 0.86: with tg = 0.46 and three marks
        // they stand at 0.58, 0.72 and 0.86. The max avoids dividing by zero for a single mark,
        // which then takes the first place.
        const double t = tg + 0.12 + (0.86 - tg - 0.12) * i / std::max(1, l.marks - 1);
        d.Path(b.Stripe(t, 0.075, 0.035), svg::Fill(l.mark));
      }
      break;
    case Pattern::Bands:
      for (int i = 0; i < l.marks; ++i) {
        // The bands run from tg + 0.06 to 0.90, and the last is narrower to suit the thinner rear.
        // A single band counts as the last.
        const double t = tg + 0.06 + (0.84 - tg) * i / std::max(1, l.marks - 1);
        d.Path(b.Stripe(t, i == l.marks - 1 ? 0.07 : 0.11, 0.05),
               svg::Ink(l.mark, l.line * 0.55));
      }
      break;
    case Pattern::Spots:
    case Pattern::Freckles: {
      const bool small = l.pattern == Pattern::Freckles;
      const int want = small ? 14 : l.marks + 3;
      int placed = 0;
      std::vector<EyeSpot> done;
      // Random places are tried and dropped if they touch the edge, the eye or an earlier spot.
      // The limit of 400 tries ends the search on a crowded body, which may then carry fewer spots
      // than wanted.
      for (int tries = 0; tries < 400 && placed < want; ++tries) {
        const double r = small ? rng.Range(1.3, 2.1) * k.u : rng.Range(0.14, 0.24) * b.AvgH();
        const Pt p = b.At(rng.Range(tg, 0.92), rng.Range(small ? -0.9 : -0.8, small ? 0.1 : 0.7));
        bool clear = in(p, r);
        for (const auto& o : done) clear = clear && std::hypot(p.x - o.c.x, p.y - o.c.y) > o.r + r + 2;
        if (!clear) continue;
        done.push_back({p, r});
        d.Circle(p, r, svg::Fill(l.mark));
        ++placed;
      }
      break;
    }
    case Pattern::Lateral:
      d.Path(b.Region(tg + 0.04, 1.0, [](double) { return -0.26; },
                      [](double t) { return 0.14 - 0.1 * t; }),
             svg::Fill(l.mark));
      break;
    case Pattern::Saddle:
      // The wavy lower edge needs more samples than the default, since sin(t * 26) makes about
      // four waves along a full body.
      d.Path(b.Region(tg - 0.02, 1.0, [](double t) { return -0.25 + 0.09 * std::sin(t * 26); },
                      [](double) { return -1.0; }, 24),
             svg::Fill(l.mark));
      break;
    case Pattern::Scales: {
      PathData s;
      const double r = 0.16 * b.AvgH();
      for (double v : {-0.45, 0.05, 0.5}) {
        for (double t = tg + 0.08; t < 0.93; t += 0.1) {
          // The middle row is moved by half a step so that the scales interlock with the rows
          // above and below.
          const Pt c = b.At(t + (v > 0 && v < 0.4 ? 0.05 : 0), v);
          const double rr = r * std::min(1.0, b.Profile(t) * 1.2);
          s.M(c + Pt{0, -rr}).Q(c + Pt{rr * 1.1, 0}, c + Pt{0, rr});
        }
      }
      d.Path(s, svg::Line(l.mark, l.line * 0.45));
      break;
    }
    case Pattern::Plates: {
      // Armour: a darker helmet, then plates with a lit top edge and rivets.
      d.Path(b.Region(0.0, tg + 0.02, [](double) { return -1.0; }, [](double) { return 1.0; }),
             svg::Fill(svg::Shade(l.body, 0.18)));
      PathData seams, rivets;
      const int plates = std::max(2, l.marks);
      for (int i = 0; i <= plates; ++i) {
        // There is one more seam than there are plates, from tg + 0.02 to 0.92, and each is bowed
        // toward the head as Stripe does it.
        const double t = tg + 0.02 + (0.9 - tg) * i / plates;
        std::vector<Pt> seam;
        for (int j = 0; j <= 8; ++j) {
          const double v = -1.0 + 0.25 * j;
          seam.push_back(b.At(t - 0.05 * (1 - v * v), v));
        }
        seams.Through(seam, false);
        seams.M(seam.back());
        if (i < plates) {
          const double tn = tg + 0.02 + (0.9 - tg) * (i + 1) / plates;
          d.Path(b.Region(t + 0.01, tn - 0.02, [](double) { return -0.95; },
                          [](double) { return -0.7; }, 4),
                 svg::Fill(svg::Tint(l.body, 0.35)));
          for (double v : {-0.35, 0.35}) {
            const Pt c = b.At(t + 0.5 * (tn - t) - 0.05 * (1 - v * v), v);
            // A rivet takes two half circles, because an SVG arc that ends where it starts draws
            // nothing.
            rivets.M(c + Pt{-1.6 * k.u, 0}).A(1.6 * k.u, 1.6 * k.u, true, true, c + Pt{1.6 * k.u, 0});
            rivets.A(1.6 * k.u, 1.6 * k.u, true, true, c + Pt{-1.6 * k.u, 0}).Z();
          }
        }
      }
      d.Path(seams, svg::Line(svg::kInk, l.line * 0.6));
      d.Path(rivets, svg::Fill(l.mark));
      break;
    }
    case Pattern::Skull: {
      // The warning on the puffer's flank: a skull and a scatter of lime spots.
      const double s = 0.32 * b.AvgH();
      const Pt c = b.At(0.66, -0.1);
      const auto ink = svg::Ink(l.mark, l.line * 0.6);
      d.Rect(c.x - 0.62 * s, c.y + 0.2 * s, 1.24 * s, 0.85 * s, 0.28 * s, ink);
      d.Circle(c + Pt{0, -0.12 * s}, s, ink);
      // A second, unstroked box covers the ink where jaw and cranium overlap, so the two read as
      // one shape. It has to come after both.
      d.Rect(c.x - 0.55 * s, c.y + 0.2 * s, 1.1 * s, 0.6 * s, 0.2 * s, svg::Fill(l.mark));
      for (double side : {-1.0, 1.0})
        d.Ellipse(c + Pt{side * 0.42 * s, -0.08 * s}, 0.27 * s, 0.31 * s, svg::Fill(l.body));
      // Nose and teeth, like the sockets, use the body colour so that they look like holes through
      // the skull.
      PathData nose;
      nose.M(c + Pt{0, 0.2 * s}).L(c + Pt{-0.13 * s, 0.42 * s}).L(c + Pt{0.13 * s, 0.42 * s}).Z();
      d.Path(nose, svg::Fill(l.body));
      PathData teeth;
      for (double x : {-0.25, 0.0, 0.25}) teeth.M(c + Pt{x * s, 0.66 * s}).L(c + Pt{x * s, 0.98 * s});
      d.Path(teeth, svg::Line(l.body, l.line * 0.5));
      struct Dot {
        double t, v, r;
      };
      for (const Dot& o : {Dot{0.33, 0.62, 0.12}, Dot{0.88, -0.3, 0.1}, Dot{0.45, -0.78, 0.09},
                           Dot{0.8, 0.6, 0.09}, Dot{0.25, 0.3, 0.07}})
        d.Circle(b.At(o.t, o.v), o.r * b.AvgH(), svg::Fill(l.mark));
      break;
    }
  }
}

void DrawShading(const Tools& k) {
  const Look& l = k.l;
  const Body& b = k.b;
  k.d.Path(b.Region(0.02, 1.0, [](double t) { return 0.38 + 0.12 * t; },
                    [](double) { return 1.0; }),
           svg::Fill(l.belly));
  // A lit patch on the upper flank: the "soft" half of the two-tone look.
  std::vector<Pt> glow;
  for (int i = 0; i < 10; ++i) {
    // The patch is an ellipse in t and v, so it bends with the back, and its v stays between about
    // -0.81 and -0.59, inside the outline.
    const double a = 2 * kPi * i / 10;
    glow.push_back(b.At(0.44 + 0.2 * std::cos(a), -0.7 + 0.11 * std::sin(a)));
  }
  PathData g;
  k.d.Path(g.Through(glow, true), svg::Fill("#FFFFFF", 0.35));
}

void DrawPectoral(const Tools& k, int frame) {
  const Look& l = k.l;
  const double t = GillT(l, k.b) + l.pectoralT;
  const Pt base = k.b.At(t, l.pectoralV);
  const double len = 0.78 * k.b.AvgH(), w = 0.5 * k.b.AvgH();
  auto p = [&](double x, double y) { return Pt{base.x + x * len, base.y + y * w}; };
  // A fan, narrow where it joins the body and wide at its frilled trailing edge.
  PathData d;
  d.M(p(0, -0.12)).C(p(0.3, -0.55), p(0.8, -0.72), p(1.0, -0.42));
  d.Q(p(0.9, -0.12), p(1.0, 0.08)).Q(p(0.92, 0.4), p(0.66, 0.5));
  d.C(p(0.4, 0.52), p(0.12, 0.3), p(0, 0.12)).Q(p(-0.06, 0), p(0, -0.12)).Z();
  // The fin swings between 26 and 4 degrees about the point where it joins the body, so the joint
  // stays still.
  k.d.Open(svg::RotateAbout(frame == 0 ? 26 : 4, base));
  k.d.Path(d, svg::Ink(svg::Tint(l.fin, 0.12), l.line * 0.8));
  PathData ray;
  ray.M(p(0.12, -0.04)).L(p(0.78, -0.36)).M(p(0.12, 0.04)).L(p(0.74, 0.22));
  k.d.Path(ray, svg::Line(svg::Shade(l.fin, 0.22), l.line * 0.45));
  k.d.Close();
}

void DrawFace(const Tools& k) {
  const Look& l = k.l;
  Doc& d = k.d;
  // Eye parts, blush and brows are measured in eye radii, while the mouth is measured in detail
  // units from the nose.
  const EyeSpot e = EyePlace(l, k.b);
  const double r = e.r, u = k.u;
  const Pt c = e.c;
  const Pt nose{l.noseX, l.midY};

  if (l.blush)
    d.Ellipse(c + Pt{0.25 * r, 1.45 * r}, 0.6 * r, 0.34 * r, svg::Fill("#F2789A", 0.55));

  // A happy eye is just a closed arc, so the lid and lash settings have no effect on it.
  if (l.eye == Eye::Happy) {
    PathData a;
    a.M(c + Pt{-0.85 * r, 0.25 * r}).Q(c + Pt{0, -1.15 * r}, c + Pt{0.85 * r, 0.25 * r});
    d.Path(a, svg::Line(svg::kInk, l.line * 1.1));
  } else {
    d.Circle(c, r, svg::Ink("#FFFFFF", l.line * 0.8));
    const double pr = (l.eye == Eye::Big ? 0.64 : 0.54) * r;
    // The pupil sits 0.2 r toward the nose so the fish looks ahead. Even the big one, 0.64 r,
    // reaches only 0.84 r from the centre and stays within the white.
    const Pt p = c + Pt{-0.2 * r, -0.02 * r};
    d.Circle(p, pr, svg::Fill(svg::kInk));
    d.Circle(p + Pt{-0.32 * pr, -0.38 * pr}, 0.36 * pr, svg::Fill("#FFFFFF"));
    d.Circle(p + Pt{0.42 * pr, 0.4 * pr}, 0.15 * pr, svg::Fill("#FFFFFF"));
    if (l.eye == Eye::Sleepy || l.eye == Eye::Mean) {
      // An eyelid: the arc of the eye above a chord, tilted down at the front when mean.
      const double from = l.eye == Eye::Mean ? 200 : 185, to = l.eye == Eye::Mean ? 318 : 355;
      PathData lid;
      // The lid spans 118 degrees when mean and 170 when sleepy. Both must stay under 180 for the
      // small-arc flag to pick the right side.
      lid.M(svg::Polar(c, r, from)).A(r, r, false, true, svg::Polar(c, r, to)).Z();
      d.Path(lid, svg::Ink(svg::Shade(l.body, 0.08), l.line * 0.8));
    }
    if (l.lashes) {
      PathData lash;
      for (double a : {262.0, 292.0, 322.0})
        lash.M(svg::Polar(c, r, a)).L(svg::Polar(c, r + 4.5 * u, a + 8));
      d.Path(lash, svg::Line(svg::kInk, l.line * 0.6));
    }
  }
  if (l.brows) {
    PathData brow;
    // The brow is lower at the nose end, 0.95 r above the eye's centre against 1.6 r at the back,
    // which gives the scowl.
    brow.M(c + Pt{-1.05 * r, -0.95 * r}).Q(c + Pt{0, -1.25 * r}, c + Pt{0.95 * r, -1.6 * r});
    d.Path(brow, svg::Line(svg::kInk, l.line * 1.15));
  }

  PathData m;
  switch (l.mouth) {
    case Mouth::Smile:
      m.M(nose + Pt{2.5 * u, 2.5 * u}).Q(nose + Pt{5 * u, 8 * u}, nose + Pt{11 * u, 5 * u});
      d.Path(m, svg::Line(svg::kInk, l.line * 0.7));
      break;
    case Mouth::Open:
      d.Ellipse(nose + Pt{5.5 * u, 4.5 * u}, 3.2 * u, 3.8 * u, svg::Ink("#C2456A", l.line * 0.6));
      break;
    case Mouth::Pout:
      d.Ellipse(nose + Pt{0.5 * u, 0.2 * u}, 3.6 * u, 2.6 * u, svg::Ink("#F27A8E", l.line * 0.55));
      d.Ellipse(nose + Pt{1 * u, 4.6 * u}, 3.4 * u, 2.5 * u, svg::Ink("#F27A8E", l.line * 0.55));
      break;
    case Mouth::Frown: {
      PathData fang;
      // The fang goes in before the lip line so that the line covers its root.
      fang.M(nose + Pt{6 * u, 5.2 * u}).L(nose + Pt{7.6 * u, 9.4 * u}).L(nose + Pt{9.4 * u, 4.8 * u}).Z();
      d.Path(fang, svg::Ink("#FFFFFF", l.line * 0.45));
      m.M(nose + Pt{2.5 * u, 6.5 * u}).Q(nose + Pt{7 * u, 2.5 * u}, nose + Pt{12 * u, 5.5 * u});
      d.Path(m, svg::Line(svg::kInk, l.line * 0.7));
      break;
    }
  }
}

}  // namespace

void Draw(Doc& doc, const Look& look, int frame) {
  const Body body(look);
  // Detail is at scale 1 for an average height of 26; a body of 41 gets about 1.58, so mouth,
  // lashes and rivets grow with it.
  const Tools k{look, body, doc, body.AvgH() / 26.0};
  DrawTail(k, frame);
  DrawDorsal(k);
  if (look.bellyFin) DrawBellyFin(k);
  if (look.spikes) DrawSpikes(k);
  const PathData outline = body.Outline();
  doc.Path(outline, svg::Fill(look.body));
  DrawShading(k);
  DrawMarks(k);
  // The outline goes on last so that it hides where the markings meet the edge.
  doc.Path(outline, svg::Line(svg::kInk, look.line));
  if (look.gill) {
    const double t = GillT(look, body);
    PathData g;
    // The gill's middle control point lies 0.07 further back, so the line bows toward the tail.
    g.M(body.At(t, -0.5)).Q(body.At(t + 0.07, 0.05), body.At(t, 0.55));
    doc.Path(g, svg::Line(svg::Shade(look.body, 0.35), look.line * 0.55));
  }
  DrawPectoral(k, frame);
  DrawFace(k);
}

}  // namespace content::fish
