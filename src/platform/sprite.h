#pragma once
// World pictures and the camera that frames them.
#include "platform/assets.h"
#include "platform/drawable.h"

namespace platform {

class SpriteRenderer : public Drawable {
 public:
  SpriteRenderer() = default;
  SpriteRenderer(Picture p, Vec2 size, int order = 0) : picture(p), size(size) { sortingOrder = order; }
  Picture picture = nullptr;
  // world size at scale 1; for lettering a width of 0 follows the text's own width
  Vec2 size{1, 1};
  Color color;
  bool flipX = false;
  // drawn shifted just enough to stay whole inside the view (pop-ups near an edge)
  bool keepInView = false;
  void Draw(DrawContext& ctx) override;
};

// An orthographic camera. orthographicSize is half the visible height in world
// units; the view keeps the reference aspect, with bars where the window differs.
class Camera : public Component {
 public:
  float orthographicSize = 5.625f;
  Color clearColor = Color::Hex(0x1C2350);
  // off when an opaque background covers the whole view: clearing it would be wasted
  bool clearEachFrame = true;
  // share of the window this camera draws into (normalised, y from the bottom)
  float viewX = 0, viewY = 0, viewW = 1, viewH = 1;
  // draws no objects: it only clears the whole output (the bars around a viewport)
  bool backgroundOnly = false;
  int depth = 0;

 protected:
  void OnAttach() override;
  void OnDetach() override;
};

}  // namespace platform
