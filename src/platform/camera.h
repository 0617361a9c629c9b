#pragma once
// The orthographic camera, and the engine's list of cameras with the rule that picks
// the main one.
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace platform {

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

  bool hasOwnViewport() const { return viewX != 0 || viewY != 0 || viewW != 1 || viewH != 1; }

 protected:
  void OnAttach() override;
  void OnDetach() override;
};

// Rule: the main camera is the camera of the active object named "Main Camera", else
// the first active camera that draws objects. It is looked up once and kept while
// its object stays on; a scene load forgets it.
class CameraList {
 public:
  void Add(Camera* c) { all_.push_back(c); }
  void Remove(Camera* c);
  Camera* Main(const Engine& engine);
  void ForgetMain() { main_.Reset(); }
  const std::vector<Camera*>& all() const { return all_; }

 private:
  std::vector<Camera*> all_;
  Ref<Camera> main_;
};

}  // namespace platform
