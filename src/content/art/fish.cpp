#include <algorithm>
#include <cmath>
#include <iterator>

#include "content/art/fish_maker.h"
#include "content/art/pictures.h"

namespace content::pictures {

using fish::Look;

namespace {

Look Good(int kind) {
  Look l;
  l.seed = 1000 + static_cast<std::uint64_t>(kind);
  switch (kind) {
    case 1:  // orange, round and plain: the first fish anybody shoots
      l.body = "#F5A623";
      l.belly = "#FCD58E";
      l.fin = "#E8574A";
      l.mark = "#FFF6E0";
      l.pattern = fish::Pattern::Bands;
      l.marks = 2;
      l.tail = fish::Tail::Fan;
      l.blush = true;
      break;
    case 2:  // yellow, tall, with a sail
      l.body = "#F8D34A";
      l.belly = "#FFF0A8";
      l.fin = "#F5A623";
      l.mark = "#F5A623";
      l.topH = 30;
      l.botH = 26;
      l.peak = 0.42;
      l.dorsalH = 17;
      l.pattern = fish::Pattern::Stripes;
      l.marks = 3;
      l.tail = fish::Tail::Fork;
      l.eye = fish::Eye::Big;
      l.lashes = true;
      l.mouth = fish::Mouth::Open;
      break;
    default:  // teal, sleek, with a lateral band
      l.body = "#3CC4B4";
      l.belly = "#B5ECE3";
      l.fin = "#2E9E96";
      l.mark = "#F8D34A";
      l.topH = 24;
      l.botH = 20;
      l.peak = 0.34;
      l.blunt = 1.8;
      l.noseX = 10;
      l.rootX = 114;
      l.pattern = fish::Pattern::Lateral;
      l.tail = fish::Tail::Crescent;
      l.tailLen = 34;
      l.dorsal = fish::Dorsal::Shark;
      l.dorsalH = 15;
      l.blush = true;
      break;
  }
  return l;
}

Look Bad(int kind) {
  Look l;
  l.seed = 2000 + static_cast<std::uint64_t>(kind);
  l.eye = fish::Eye::Mean;
  l.brows = true;
  l.mouth = fish::Mouth::Frown;
  if (kind == 1) {
    l.body = "#7D8A99";
    l.belly = "#B7C0CA";
    l.fin = "#5B6675";
    l.mark = "#5B6675";
    l.dorsal = fish::Dorsal::Spines;
    l.spines = 6;
    l.dorsalH = 19;
    l.dorsalFrom = 0.18;
    l.dorsalTo = 0.86;
    l.pattern = fish::Pattern::Saddle;
    l.tail = fish::Tail::Fork;
  } else {
    l.body = "#4E6A8C";
    l.belly = "#8CA3BE";
    l.fin = "#3B5270";
    l.mark = "#B9C7D6";
    l.topH = 29;
    l.botH = 25;
    l.blunt = 2.6;
    l.dorsal = fish::Dorsal::Ridge;
    l.spines = 6;
    l.dorsalH = 11;
    l.pattern = fish::Pattern::Plates;
    l.marks = 3;
    l.tail = fish::Tail::Square;
  }
  return l;
}

Look PufferLook() {
  Look l;
  l.seed = 3000;
  l.noseX = 16;
  l.rootX = 110;
  l.midY = 62;
  l.topH = 42;
  l.botH = 40;
  l.peak = 0.48;
  l.waist = 0.3;
  l.blunt = 2.1;
  l.body = "#8E4FB8";
  l.belly = "#B98AD6";
  l.fin = "#6E3A94";
  l.mark = "#B6E04A";
  l.tail = fish::Tail::Fan;
  l.tailLen = 20;
  l.tailSpread = 0.5;
  l.dorsal = fish::Dorsal::None;
  l.bellyFin = false;
  l.spikes = true;
  l.pattern = fish::Pattern::Skull;
  l.eye = fish::Eye::Round;
  l.eyeSize = 0.8;
  l.brows = true;
  l.mouth = fish::Mouth::Pout;
  l.flap = 6;
  l.gill = false;
  l.pectoralT = -0.02;
  l.pectoralV = 0.62;
  return l;
}

}  // namespace

void GoodFish(svg::Doc& d, int kind, int frame) { fish::Draw(d, Good(kind), frame); }
void BadFish(svg::Doc& d, int kind, int frame) { fish::Draw(d, Bad(kind), frame); }
// The puffer's "do not touch": long lime-tipped spines standing out all round its
// round body, so that even at a glance, small and moving fast, it reads as a burr and
// never as one more fish. They bristle a little between the two frames.
void PufferSpines(svg::Doc& d, int frame) {
  constexpr double kCx = 63, kCy = 61, kRx = 46, kRy = 40;  // the body's ellipse
  constexpr int kSpines = 13;
  constexpr double kLong = 15, kHalfBase = 0.13;  // length in px; half the base, in radians
  const double reach = kLong + (frame == 1 ? 2.5 : 0.0);
  constexpr double kPi = 3.14159265358979;
  svg::PathData spines, tips;
  for (int i = 0; i < kSpines; ++i) {
    // all round but the tail's side, where the fan tail stands
    const double a = kPi * (0.28 + 1.44 * i / (kSpines - 1));
    auto on = [&](double angle, double grow) {
      return svg::Pt{kCx + std::cos(angle) * (kRx + grow), kCy - std::sin(angle) * (kRy + grow)};
    };
    const svg::Pt tip = on(a, reach);
    spines.M(on(a - kHalfBase, -6)).L(tip).L(on(a + kHalfBase, -6)).Z();
    // a lime tip on each, the poison colour of the skull on its flank
    tips.M(on(a - kHalfBase * 0.5, reach * 0.45)).L(tip).L(on(a + kHalfBase * 0.5, reach * 0.45)).Z();
  }
  d.Path(spines, svg::Ink("#6E3A94", 3));
  d.Path(tips, svg::Fill("#B6E04A"));
}

void Puffer(svg::Doc& d, int frame) {
  PufferSpines(d, frame);
  fish::Draw(d, PufferLook(), frame);
}

}  // namespace content::pictures
