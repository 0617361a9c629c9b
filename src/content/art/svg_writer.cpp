/*
 * Builds an SVG picture as text. Callers describe outlines with PathData and colours with Paint,
 * and each Doc call appends one finished element to the body, so later calls paint over earlier
 * ones. Gradients collect in a separate string that Finish puts ahead of the body. Open and Close
 * nest groups and share a depth counter, which lets Finish close what is still open. Coordinates
 * pass through Num, so the output holds at most two decimals.
 */
#include "content/art/svg_writer.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace content::svg {

Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
Pt operator*(Pt a, double k) { return {a.x * k, a.y * k}; }
Pt Lerp(Pt a, Pt b, double t) { return a + (b - a) * t; }

// SVG's y axis points down, so a positive angle turns clockwise on screen, here and in Polar.
Pt Rotate(Pt p, Pt about, double degrees) {
  const double r = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(r), s = std::sin(r);
  const Pt d = p - about;
  return {about.x + d.x * c - d.y * s, about.y + d.x * s + d.y * c};
}

Pt Polar(Pt centre, double radius, double degrees) {
  const double r = degrees * std::numbers::pi / 180.0;
  return {centre.x + radius * std::cos(r), centre.y + radius * std::sin(r)};
}

std::string Num(double v) {
  char buf[32];
  const double rounded = std::round(v * 100.0) / 100.0;
  // Rounding a small negative such as -0.004 gives minus zero, which would print as "-0.00". The
  // comparison treats both zeros as equal and replaces either with plain 0.
  std::snprintf(buf, sizeof buf, "%.2f", rounded == 0.0 ? 0.0 : rounded);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The trimming of zeros stops at the point, so whole numbers keep their own: 100.00 becomes
  // "100." and then "100", while 12.50 becomes "12.5".
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// i is 0, 1 or 2 for red, green and blue, read from positions 1, 3 and 5 behind the '#'. Text that
// is too short gives 0, as does a character that isn't a hex digit.
int Channel(std::string_view c, int i) {
  if (c.size() < 7) return 0;
  return HexDigit(c[1 + 2 * i]) * 16 + HexDigit(c[2 + 2 * i]);
}

}  // namespace

std::string Mix(std::string_view a, std::string_view b, double t) {
  char buf[8];
  int v[3];
  for (int i = 0; i < 3; ++i) {
    const double m = Channel(a, i) + (Channel(b, i) - Channel(a, i)) * t;
    // t isn't limited to 0..1, so the clamp keeps each channel at two hex digits and the text
    // within its 8 bytes. For example, mixing 0x3C towards white by 0.18 gives 60 + 195 * 0.18 =
    // 95.1, written as 5F.
    v[i] = static_cast<int>(std::lround(m < 0 ? 0 : (m > 255 ? 255 : m)));
  }
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", v[0], v[1], v[2]);
  return buf;
}

std::string Shade(std::string_view c, double t) { return Mix(c, kInk, t); }
std::string Tint(std::string_view c, double t) { return Mix(c, "#FFFFFF", t); }

Paint Fill(std::string_view colour, double opacity) {
  Paint p;
  p.fill = colour;
  p.opacity = opacity;
  return p;
}

Paint Ink(std::string_view colour, double width) {
  Paint p;
  p.fill = colour;
  p.stroke = kInk;
  p.width = width;
  return p;
}

// The fill isn't set here, so Element writes whatever Paint has by default.
Paint Line(std::string_view colour, double width, double opacity) {
  Paint p;
  p.stroke = colour;
  p.width = width;
  p.opacity = opacity;
  return p;
}

// The command letter already separates the first number from what came before, so 12 and -5 after
// M become "M12-5".
void PathData::Put(char op, std::initializer_list<double> v) {
  d_ += op;
  bool first = true;
  for (double x : v) {
    std::string n = Num(x);
    // A minus sign separates numbers by itself.
    if (!first && n[0] != '-') d_ += ' ';
    d_ += n;
    first = false;
  }
}

PathData& PathData::M(Pt p) { Put('M', {p.x, p.y}); return *this; }
PathData& PathData::L(Pt p) { Put('L', {p.x, p.y}); return *this; }
PathData& PathData::Q(Pt c, Pt p) { Put('Q', {c.x, c.y, p.x, p.y}); return *this; }
PathData& PathData::C(Pt c1, Pt c2, Pt p) {
  Put('C', {c1.x, c1.y, c2.x, c2.y, p.x, p.y});
  return *this;
}
PathData& PathData::A(double rx, double ry, bool large, bool sweep, Pt p) {
  // The fixed 0 is the ellipse's rotation. A quarter corner of radius 44 ending at (56, 10) comes
  // out as "A44 44 0 0 1 56 10".
  Put('A', {rx, ry, 0, large ? 1.0 : 0.0, sweep ? 1.0 : 0.0, p.x, p.y});
  return *this;
}
PathData& PathData::Z() { d_ += 'Z'; return *this; }

PathData& PathData::Poly(const std::vector<Pt>& pts, bool closed) {
  for (size_t i = 0; i < pts.size(); ++i) i == 0 ? M(pts[i]) : L(pts[i]);
  if (closed) Z();
  return *this;
}

// Draws a smooth curve through every point by turning a Catmull-Rom spline into cubic Béziers. The
// tangent at a point follows the line between its two neighbours, and a sixth of that distance is
// the length of each handle. For an open path through x = 0, 60, 120, the first curve has its
// handles at 10 and 40. Fewer than two points add nothing.
PathData& PathData::Through(const std::vector<Pt>& pts, bool closed) {
  const size_t n = pts.size();
  if (n < 2) return *this;
  auto at = [&](long i) -> Pt {
    // A closed curve wraps around, adding n so that -1 finds the last point. An open one repeats
    // its end points instead, which shortens the handles there.
    if (closed) return pts[static_cast<size_t>((i % static_cast<long>(n) + n) % n)];
    if (i < 0) return pts[0];
    if (i >= static_cast<long>(n)) return pts[n - 1];
    return pts[static_cast<size_t>(i)];
  };
  // Joining an open path keeps one outline when a curve continues straight lines.
  d_.empty() ? M(pts[0]) : L(pts[0]);
  // Closed paths need one more segment, from the last point back to the first.
  const long segments = static_cast<long>(closed ? n : n - 1);
  for (long i = 0; i < segments; ++i) {
    const Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    C(p1 + (p2 - p0) * (1.0 / 6.0), p2 - (p3 - p1) * (1.0 / 6.0), p2);
  }
  if (closed) Z();
  return *this;
}

Doc::Doc(int width, int height) : width_(width), height_(height) {}

void Doc::Element(std::string_view tag, const std::string& attrs, const Paint& p) {
  body_ += '<';
  body_ += tag;
  body_ += attrs;
  body_ += " fill=\"" + p.fill + '"';
  // The dash pattern is nested here because it means nothing without a stroke.
  if (!p.stroke.empty() && p.width > 0) {
    body_ += " stroke=\"" + p.stroke + "\" stroke-width=\"" + Num(p.width) +
             "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
    if (!p.dash.empty()) body_ += " stroke-dasharray=\"" + p.dash + '"';
  }
  if (p.opacity < 1) body_ += " opacity=\"" + Num(p.opacity) + '"';
  body_ += "/>";
}

void Doc::Path(const PathData& d, const Paint& p) {
  if (d.empty()) return;
  Element("path", " d=\"" + d.str() + '"', p);
}

void Doc::Circle(Pt c, double r, const Paint& p) {
  Element("circle", " cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" + Num(r) + '"', p);
}

void Doc::Ellipse(Pt c, double rx, double ry, const Paint& p) {
  Element("ellipse",
          " cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" rx=\"" + Num(rx) + "\" ry=\"" +
              Num(ry) + '"',
          p);
}

void Doc::Rect(double x, double y, double w, double h, double r, const Paint& p) {
  std::string a = " x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) +
                  "\" height=\"" + Num(h) + '"';
  // Only rx is written; SVG uses it for ry as well when that is absent.
  if (r > 0) a += " rx=\"" + Num(r) + '"';
  Element("rect", a, p);
}

void Doc::Segment(Pt a, Pt b, const Paint& p) {
  Element("line",
          " x1=\"" + Num(a.x) + "\" y1=\"" + Num(a.y) + "\" x2=\"" + Num(b.x) + "\" y2=\"" +
              Num(b.y) + '"',
          p);
}

void Doc::LinearGradient(std::string_view id, Pt from, Pt to,
                         const std::vector<std::pair<double, std::string>>& stops) {
  // userSpaceOnUse makes from and to coordinates of the drawing rather than fractions of the
  // painted shape. A shape uses the gradient by giving "url(#id)" as its colour.
  defs_ += "<linearGradient id=\"";
  defs_ += id;
  defs_ += "\" gradientUnits=\"userSpaceOnUse\" x1=\"" + Num(from.x) + "\" y1=\"" +
           Num(from.y) + "\" x2=\"" + Num(to.x) + "\" y2=\"" + Num(to.y) + "\">";
  for (const auto& [offset, colour] : stops)
    defs_ += "<stop offset=\"" + Num(offset) + "\" stop-color=\"" + colour + "\"/>";
  defs_ += "</linearGradient>";
}

void Doc::Open(std::string_view transform, double opacity) {
  body_ += "<g";
  if (!transform.empty()) {
    body_ += " transform=\"";
    body_ += transform;
    body_ += '"';
  }
  // Group opacity fades the finished group as one image, so overlapping shapes inside don't show
  // through each other.
  if (opacity < 1) body_ += " opacity=\"" + Num(opacity) + '"';
  body_ += '>';
  ++depth_;
}

void Doc::Close() {
  // A surplus Close is ignored, which keeps the tags balanced.
  if (depth_ == 0) return;
  body_ += "</g>";
  --depth_;
}

std::string Doc::Finish() {
  while (depth_ > 0) Close();
  const std::string w = std::to_string(width_), h = std::to_string(height_);
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" +
                    h + "\" viewBox=\"0 0 " + w + ' ' + h + "\">";
  if (!defs_.empty()) out += "<defs>" + defs_ + "</defs>";
  out += body_;
  out += "</svg>";
  // Nothing is cleared, so calling this again without drawing in between returns the same text.
  return out;
}

// These return fragments for Open. Joined with a space, the rightmost applies to the points first:
// "scale(1 -1) translate(0 -400)" sends y to 400 - y.
std::string Translate(double x, double y) { return "translate(" + Num(x) + ' ' + Num(y) + ')'; }
std::string RotateAbout(double degrees, Pt about) {
  return "rotate(" + Num(degrees) + ' ' + Num(about.x) + ' ' + Num(about.y) + ')';
}
// Factors are rounded by Num too, so 0.125 is written as 0.13.
std::string Scale(double sx, double sy) { return "scale(" + Num(sx) + ' ' + Num(sy) + ')'; }

}  // namespace content::svg
