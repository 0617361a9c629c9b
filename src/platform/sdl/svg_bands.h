#pragma once
// A large picture rasterised a band of rows at a time: its SVG's root is given the
// size and view box of one band, so that the rasteriser's own surface holds only that
// band and never a second full-size copy of a picture on its way into its texture.
#include <cstddef>
#include <string>

namespace platform {

class SvgBands {
 public:
  // The picture drawn w x h pixels, in bands of about bandBytes of 32-bit pixels.
  // Usable only when the root is the plain kind (a width, a height and a view box
  // "0 0 width height") and the picture fills w x h at one scale, as wide as asked.
  SvgBands(std::string svg, int w, int h, std::size_t bandBytes);
  bool usable() const { return count_ > 1; }
  int count() const { return count_; }
  int firstRow(int band) const;
  int rows(int band) const;
  // The SVG of one band, to be rasterised at w x (rows(band) + 1): asked a row taller
  // than it is, the rasteriser keeps the whole picture's scale, set by its width; the
  // first rows(band) rows of what it makes are the band.
  std::string Band(int band) const;
  // the scale the rasteriser works at, the same float it takes for the whole picture
  float scale() const { return scale_; }

 private:
  std::string svg_;
  std::size_t width_ = 0, height_ = 0, viewBox_ = 0;  // where each attribute's value starts
  std::size_t widthEnd_ = 0, heightEnd_ = 0, viewBoxEnd_ = 0;
  float svgW_ = 0;
  float scale_ = 0;
  int h_ = 0, bandRows_ = 0, count_ = 0;
};

}  // namespace platform
