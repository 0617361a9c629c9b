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
  // "0 0 width height") and the picture fills the rows asked at one scale: as wide as
  // asked, or (asked a little wider than its shape) narrower, its raster then
  // stretched across to the width asked, which moves no row.
  SvgBands(std::string svg, int w, int h, std::size_t bandBytes);
  bool usable() const { return count_ > 1; }
  int count() const { return count_; }
  int firstRow(int band) const;
  int rows(int band) const;
  // The SVG of one band, to be rasterised at w x askedRows(band); of what the
  // rasteriser makes (rasterWidth() wide), the first rows(band) rows are the band.
  std::string Band(int band) const;
  int askedRows(int band) const;
  // as wide as the whole picture's raster is made (w, or less where it is stretched)
  int rasterWidth() const { return rasterW_; }
  // the scale the rasteriser works at, the same float it takes for the whole picture
  float scale() const { return scale_; }

 private:
  // (scaled by height) a band's height in the picture's units, and the rows it is
  // asked at, for which the rasteriser finds the whole picture's scale; false: none
  bool TallFor(int rows, float& tall, int& asked) const;

  std::string svg_;
  std::size_t width_ = 0, height_ = 0, viewBox_ = 0;  // where each attribute's value starts
  std::size_t widthEnd_ = 0, heightEnd_ = 0, viewBoxEnd_ = 0;
  float svgW_ = 0;
  float scale_ = 0;
  bool byHeight_ = false;  // the scale is set by the height asked (the picture is stretched across)
  int h_ = 0, bandRows_ = 0, count_ = 0, rasterW_ = 0;
};

}  // namespace platform
