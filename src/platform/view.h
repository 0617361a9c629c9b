#pragma once
// Where things land in the output: the reference screen (1334 x 750 units, origin
// top-left, y down) fitted into the output with bars where the shapes differ, and
// the world as a camera frames it.
#include "platform/math.h"
#include "platform/renderer.h"
#include "platform/ui.h"

namespace platform {

class Camera;

// What a camera sees: its centre and the visible half extents, in world units. The
// whole reference screen shows the camera's view.
struct CameraFrame {
  Vec2 centre{};
  float halfW = 5.625f * kReferenceWidth / kReferenceHeight, halfH = 5.625f;
  // no camera: the default view, centred on the origin
  static CameraFrame Of(const Camera* camera);
  Vec2 ScreenToWorld(Vec2 reference) const {
    return {centre.x + (reference.x / kReferenceWidth * 2 - 1) * halfW,
            centre.y + (1 - reference.y / kReferenceHeight * 2) * halfH};
  }
  Vec2 WorldToScreen(Vec2 world) const {
    return {((world.x - centre.x) / halfW + 1) / 2 * kReferenceWidth,
            (1 - (world.y - centre.y) / halfH) / 2 * kReferenceHeight};
  }
};

// What drawing works in: the output, where the reference screen lands in it, and the
// camera's frame in output pixels.
class DrawContext {
 public:
  Renderer& renderer;
  const Assets& pictures;  // what the drawables' picture handles name
  PixelRect view;       // where the reference screen lands in the output
  float pixelsPerUnit;  // world unit -> pixels
  Vec2 cameraPos;
  float halfW, halfH;   // visible world half extents
  Vec2 WorldToPixel(Vec2 w) const {
    return {view.x + (w.x - cameraPos.x + halfW) * pixelsPerUnit, view.y + (cameraPos.y + halfH - w.y) * pixelsPerUnit};
  }
  static DrawContext Make(Renderer& renderer, const Assets& pictures, PixelRect view, const CameraFrame& f) {
    return {renderer, pictures, view, view.h / (2 * f.halfH), f.centre, f.halfW, f.halfH};
  }
};

// The reference screen's rectangle in an output of w x h pixels: the largest 16:9
// rectangle, centred (bars above and below a narrower output, left and right of a
// wider one), or the camera's own viewport when it has one. An output of no size (a
// minimised window) keeps the last good rectangle: nothing divides by zero.
class View {
 public:
  PixelRect Rect(float outW, float outH, const Camera* camera) const;

 private:
  mutable PixelRect last_{0, 0, kReferenceWidth, kReferenceHeight};
};

}  // namespace platform
