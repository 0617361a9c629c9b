#include "platform/view.h"

#include "platform/camera.h"

namespace platform {

CameraFrame CameraFrame::Of(const Camera* camera) {
  CameraFrame f;
  if (!camera) return f;
  f.halfH = camera->orthographicSize;
  f.halfW = f.halfH * kReferenceWidth / kReferenceHeight;
  f.centre = camera->transform().position().xy();
  return f;
}

PixelRect View::Rect(float w, float h, const Camera* camera) const {
  if (!(w >= 1 && h >= 1)) return last_;
  PixelRect r;
  // a camera given a viewport of its own (the aspect-keeping camera) draws there;
  // its y counts from the bottom of the output
  if (camera && camera->hasOwnViewport()) {
    r.x = camera->viewX * w;
    r.w = camera->viewW * w;
    r.h = camera->viewH * h;
    r.y = (1 - camera->viewY - camera->viewH) * h;
  } else {
    const float aspect = kReferenceWidth / kReferenceHeight;
    if (w / h > aspect) {
      r.h = h;
      r.w = h * aspect;
    } else {
      r.w = w;
      r.h = w / aspect;
    }
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
  }
  last_ = r;
  return r;
}

}  // namespace platform
