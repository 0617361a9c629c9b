#pragma once
// World pictures (the camera that frames them is in camera.h).
#include "platform/assets.h"
#include "platform/camera.h"
#include "platform/drawable.h"

namespace platform {

class SpriteRenderer : public Drawable {
 public:
  SpriteRenderer() = default;
  SpriteRenderer(Picture p, Vec2 worldSize, int order = 0) : picture(p), size(worldSize) { sortingOrder = order; }
  Picture picture = nullptr;
  // world size at scale 1; for lettering a width of 0 follows the text's own width
  Vec2 size{1, 1};
  Color color;
  bool flipX = false;
  // drawn shifted just enough to stay whole inside the view (pop-ups near an edge)
  bool keepInView = false;
  void Draw(DrawContext& ctx) override;
};

}  // namespace platform
