#include "menus/ratio_camera.h"

#include "platform/renderer.h"
#include "platform/system.h"

namespace game {

namespace {
struct Shared {
  platform::Ref<platform::Camera> background;
};
}  // namespace

Viewport AspectCamera::ScreenRate(platform::Vec2 design, float screenWidth, float screenHeight) {
  float base = design.y / design.x;
  float now = screenHeight / screenWidth;
  Viewport v;
  if (base > now) {
    float scale = now / base;
    v = {(1 - scale) * 0.5f, 0, scale, 1};
  } else {
    float scale = base / now;
    v = {0, (1 - scale) * 0.5f, 1, scale};
  }
  return v;
}

platform::Camera* AspectCamera::BackgroundCamera(platform::Engine& engine) {
  return engine.ClassState<Shared>().background.get();
}

platform::Vec2 AspectCamera::ScreenSize() const {
  auto& e = engine();
  if (platform::Renderer* r = e.renderer()) return {static_cast<float>(r->width()), static_cast<float>(r->height())};
  return {static_cast<float>(e.system().screenWidth), static_cast<float>(e.system().screenHeight)};
}

void AspectCamera::Start() {
  aspectRate = aspect.x / aspect.y;
  _camera.Reset(gameObject().GetComponent<platform::Camera>());
  CreateBackgroundCamera();
  UpdateScreenRate();
}

void AspectCamera::CreateBackgroundCamera() {
  auto& shared = engine().ClassState<Shared>();
  // it belongs to the scene that made it, so each scene gets its own
  if (shared.background) return;
  auto& e = engine();
  platform::Camera* cam = nullptr;
  e.Build([&] {
    auto& o = e.CreateObject(BACKGROUND_CAMERA);
    cam = &o.AddComponent<platform::Camera>();
    cam->depth = BACKGROUND_DEPTH;
    cam->backgroundOnly = true;
    cam->clearColor = backgroundColor;
  });
  shared.background.Reset(cam);
}

bool AspectCamera::IsChangeAspect() const {
  platform::Camera* cam = _camera.get();
  if (!cam) return true;
  platform::Vec2 screen = ScreenSize();
  if (screen.x <= 0 || screen.y <= 0) return true;  // nothing to fit until the window has a size
  // exact equality on purpose: any change of the window recomputes
  return cam->viewW * screen.x / (cam->viewH * screen.y) == aspectRate;
}

void AspectCamera::UpdateScreenRate() {
  platform::Vec2 screen = ScreenSize();
  // a minimised or zero-sized window keeps the last viewport until it has a size again
  if (screen.x <= 0 || screen.y <= 0) return;
  Viewport v = ScreenRate(aspect, screen.x, screen.y);
  auto& cam = *_camera;
  cam.viewX = v.x;
  cam.viewY = v.y;
  cam.viewW = v.width;
  cam.viewH = v.height;
}

void AspectCamera::Update() {
  if (!IsChangeAspect()) UpdateScreenRate();
}

}  // namespace game
