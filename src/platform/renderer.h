#pragma once
// What the engine asks of a drawing back end. Coordinates are output pixels.
// sdl/ draws with SDL's renderer into a window or an off-screen surface; without a
// renderer at all (tests) the engine simply skips drawing. The engine hands over
// pictures its handles still name (Assets::Find), never one given back.
#include <span>
#include <string>
#include <string_view>

#include "platform/assets.h"

namespace platform {

struct DrawQuad {
  float cx = 0, cy = 0;  // centre
  float w = 0, h = 0;    // drawn size
  float angle = 0;       // degrees, clockwise on screen
  bool flipX = false, flipY = false;
  Color color;
  float fill = 1;        // share of the picture shown, from the left (gauges)
  // pixel size to rasterise at (the size at scale 1); 0 means the drawn size
  int rasterW = 0, rasterH = 0;
};

struct BatchQuad {
  float cx, cy, size;  // square particles
  Color color;
};

struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // clear: colour the whole output first (false: the frame covers it anyway)
  virtual void Begin(Color clear, bool clearIt = true) = 0;
  virtual void Draw(const PictureAsset& picture, const DrawQuad& quad) = 0;
  virtual void DrawBatch(const PictureAsset& picture, int rasterSize, std::span<const BatchQuad> quads) = 0;
  virtual void FillRect(const PixelRect& r, Color c) = 0;
  // width / height of lettering set at that pixel height (rasterises it)
  virtual float MeasureText(const PictureAsset& text, int pixelHeight) = 0;
  // The same figure for a line not yet made into a picture, from the font's metrics
  // alone (nothing rasterised), to lay text out by; below 0: this back end cannot
  // tell before it draws.
  virtual float MeasureLine(std::string_view text, const TextStyle& style, int pixelHeight) {
    (void)text, (void)style, (void)pixelHeight;
    return -1;
  }
  virtual void Present() = 0;
  virtual bool SavePng(const std::string& path) = 0;
  // the output changed size: every cached raster is stale
  virtual void OutputResized() = 0;
  // the picture is gone (its id comes back for another, under the next generation):
  // let go of its rasters
  virtual void Forget(const PictureAsset& picture) = 0;
  // A dry pass between these two only notes which pictures it would rasterise; the
  // end makes them all at once (side by side where the back end can).
  virtual void BeginCollect() = 0;
  virtual void EndCollect() = 0;
};

}  // namespace platform
