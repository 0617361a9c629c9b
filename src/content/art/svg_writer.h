#pragma once
// A tiny SVG writer for the art recipes. It only emits what SDL_image's nanosvg
// understands, so anything it can write is something the game can rasterise.

#include <string>
#include <string_view>
#include <vector>

namespace content::svg {

inline constexpr const char* kInk = "#2B2140";  // the one outline colour of the game

struct Pt {
  double x = 0;
  double y = 0;
};
Pt operator+(Pt a, Pt b);
Pt operator-(Pt a, Pt b);
Pt operator*(Pt a, double k);
Pt Lerp(Pt a, Pt b, double t);
Pt Rotate(Pt p, Pt about, double degrees);
Pt Polar(Pt centre, double radius, double degrees);

// Numbers are written with at most two decimals: enough at any size we draw and
// keeps the documents small.
std::string Num(double v);

// Colours are "#RRGGBB" strings; Mix blends toward another colour by t (0..1).
std::string Mix(std::string_view a, std::string_view b, double t);
std::string Shade(std::string_view c, double t = 0.22);  // toward the ink
std::string Tint(std::string_view c, double t = 0.35);   // toward white

struct Paint {
  std::string fill = "none";
  std::string stroke;  // empty: no stroke
  double width = 0;
  double opacity = 1;
  std::string dash;  // stroke-dasharray
};
Paint Fill(std::string_view colour, double opacity = 1);
Paint Ink(std::string_view colour, double width);            // filled and outlined
Paint Line(std::string_view colour, double width, double opacity = 1);  // stroke only

class PathData {
 public:
  PathData& M(Pt p);
  PathData& L(Pt p);
  PathData& Q(Pt c, Pt p);
  PathData& C(Pt c1, Pt c2, Pt p);
  PathData& A(double rx, double ry, bool large, bool sweep, Pt p);
  PathData& Z();
  // A smooth curve through the points (Catmull-Rom turned into cubics).
  PathData& Through(const std::vector<Pt>& pts, bool closed);
  PathData& Poly(const std::vector<Pt>& pts, bool closed);
  const std::string& str() const { return d_; }
  bool empty() const { return d_.empty(); }

 private:
  void Put(char op, std::initializer_list<double> v);
  std::string d_;
};

class Doc {
 public:
  Doc(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  void Path(const PathData& d, const Paint& p);
  void Circle(Pt c, double r, const Paint& p);
  void Ellipse(Pt c, double rx, double ry, const Paint& p);
  void Rect(double x, double y, double w, double h, double r, const Paint& p);
  void Segment(Pt a, Pt b, const Paint& p);
  // Gradients live in <defs>; the id is then used as fill "url(#id)".
  void LinearGradient(std::string_view id, Pt from, Pt to,
                      const std::vector<std::pair<double, std::string>>& stops);
  void Open(std::string_view transform, double opacity = 1);
  void Close();
  std::string Finish();

 private:
  void Element(std::string_view tag, const std::string& attrs, const Paint& p);
  int width_;
  int height_;
  int depth_ = 0;
  std::string defs_;
  std::string body_;
};

std::string Translate(double x, double y);
std::string RotateAbout(double degrees, Pt about);
std::string Scale(double sx, double sy);

}  // namespace content::svg
