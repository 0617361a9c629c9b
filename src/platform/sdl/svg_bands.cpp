#include "platform/sdl/svg_bands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <utility>

namespace platform {
namespace {
// The value of attribute `name` inside the tag [from, to): where it starts and ends.
bool Attribute(std::string_view s, std::size_t from, std::size_t to, std::string_view name, std::size_t& begin,
               std::size_t& end) {
  // The search starts on the tag's '<', so at - 1 stays inside the text. In stroke-width="2" a
  // hyphen precedes "width", so that match is passed over.
  for (std::size_t at = s.find(name, from); at != std::string_view::npos && at < to; at = s.find(name, at + 1)) {
    // a whole attribute name: after a space, followed by ="
    if (s[at - 1] != ' ' && s[at - 1] != '\n' && s[at - 1] != '\t') continue;
    std::size_t q = at + name.size();
    if (q + 1 >= to || s[q] != '=' || (s[q + 1] != '"' && s[q + 1] != '\'')) continue;
    begin = q + 2;
    end = s.find(s[q + 1], begin);
    return end != std::string_view::npos && end < to;
  }
  return false;
}

// A plain number (no unit): the whole of [begin, end)
bool Number(std::string_view s, std::size_t begin, std::size_t end, double& out) {
  std::string text(s.substr(begin, end - begin));
  char* stop = nullptr;
  out = std::strtod(text.c_str(), &stop);
  // strtod must consume the whole text: "100px" and "50%" stop early and are refused, as is an
  // empty value.
  return !text.empty() && stop == text.c_str() + text.size();
}

// Nine significant digits are enough for a float to read back unchanged.
std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}
}  // namespace

SvgBands::SvgBands(std::string svg_text, int w, int h, std::size_t bandBytes) : svg_(std::move(svg_text)), h_(h) {
  const std::string_view svg = svg_;
  if (w <= 0 || h <= 0 || bandBytes == 0) return;
  std::size_t root = svg.find("<svg");
  std::size_t close = root == std::string_view::npos ? root : svg.find('>', root);
  if (close == std::string_view::npos) return;
  double width = 0, height = 0;
  if (!Attribute(svg, root, close, "width", width_, widthEnd_) || !Number(svg, width_, widthEnd_, width) ||
      !Attribute(svg, root, close, "height", height_, heightEnd_) || !Number(svg, height_, heightEnd_, height) ||
      !Attribute(svg, root, close, "viewBox", viewBox_, viewBoxEnd_) || width <= 0 || height <= 0)
    return;
  double box[4];
  std::string view(svg.substr(viewBox_, viewBoxEnd_ - viewBox_));
  if (std::sscanf(view.c_str(), "%lf %lf %lf %lf", &box[0], &box[1], &box[2], &box[3]) != 4 || box[0] != 0 ||
      box[1] != 0 || box[2] != width || box[3] != height)
    return;
  // what the rasteriser does with the whole picture asked at w x h: one scale, the
  // smaller of the two, and a surface rounded up
  svgW_ = static_cast<float>(width);
  const float svgH = static_cast<float>(height);
  const float sx = static_cast<float>(w) / svgW_, sy = static_cast<float>(h) / svgH;
  scale_ = std::min(sx, sy);
  byHeight_ = scale_ != sx;
  rasterW_ = static_cast<int>(std::ceil(svgW_ * scale_));
  if (static_cast<int>(std::ceil(svgH * scale_)) != h || rasterW_ > w || (!byHeight_ && rasterW_ != w)) return;
  bandRows_ = std::max<int>(8, static_cast<int>(bandBytes / (4 * static_cast<std::size_t>(w))));
  const int count = (h + bandRows_ - 1) / bandRows_;
  if (byHeight_) {
    // every band's height must give the rasteriser the whole picture's scale
    float tall = 0;
    int asked = 0;
    for (int band = 0; band < count; ++band)
      if (!TallFor(rows(band), tall, asked)) return;
  }
  count_ = count;
}

int SvgBands::firstRow(int band) const { return band * bandRows_; }
int SvgBands::rows(int band) const { return std::min(bandRows_, h_ - band * bandRows_); }

// The rasteriser takes the smaller of the two scales, the width asked by the
// picture's width and the rows asked by its height. Scaled by width, a band asked a
// row taller than it is keeps the width's scale. Scaled by height, the band's height
// is chosen so that the rows asked divided by it is the whole picture's scale to the
// last bit (a height a float apart from rows / scale, asked a row or two taller where
// no float gives it), and it is asked at the whole width, whose scale is larger.
bool SvgBands::TallFor(int rows, float& tall, int& asked) const {
  constexpr int kMoreRows = 4;
  constexpr int kNear = 8;  // floats tried on each side of rows / scale
  for (asked = rows; asked <= rows + kMoreRows; ++asked) {
    const float near = static_cast<float>(asked / static_cast<double>(scale_));
    float below = near, above = near;
    for (int i = 0; i <= kNear; ++i) {
      for (float t : {below, above}) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.9g", t);
        // as the SVG's text gives it back, and no shorter than the band
        if (std::strtof(buf, nullptr) == t && static_cast<float>(asked) / t == scale_ &&
            static_cast<int>(std::ceil(t * scale_)) >= rows) {
          tall = t;
          return true;
        }
      }
      below = std::nextafter(below, 0.0f);
      above = std::nextafter(above, 2 * near);
    }
  }
  return false;
}

int SvgBands::askedRows(int band) const {
  if (!byHeight_) return rows(band) + 1;
  float tall = 0;
  int asked = 0;
  return TallFor(rows(band), tall, asked) ? asked : rows(band) + 1;
}

std::string SvgBands::Band(int band) const {
  // the band's rows in the picture's own units
  const double top = firstRow(band) / static_cast<double>(scale_);
  double tall = rows(band) / static_cast<double>(scale_);
  if (byHeight_) {
    float t = 0;
    int asked = 0;
    if (TallFor(rows(band), t, asked)) tall = t;
  }
  struct Part {
    std::size_t begin, end;
    std::string value;
  } parts[] = {{width_, widthEnd_, Num(svgW_)},
               {height_, heightEnd_, Num(tall)},
               {viewBox_, viewBoxEnd_, "0 " + Num(top) + ' ' + Num(svgW_) + ' ' + Num(tall)}};
  std::sort(std::begin(parts), std::end(parts), [](const Part& a, const Part& b) { return a.begin < b.begin; });
  std::string out;
  out.reserve(svg_.size() + 48);
  std::size_t at = 0;
  for (const Part& p : parts) {
    out.append(svg_, at, p.begin - at);
    out += p.value;
    at = p.end;
  }
  out.append(svg_, at);
  return out;
}

}  // namespace platform
