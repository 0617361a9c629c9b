/*
 * Keeps the engine's camera list in step with the attached cameras and picks the main one, holding
 * that choice until its object goes inactive or away.
 */
#include "platform/camera.h"

#include <algorithm>

#include "platform/engine.h"

namespace platform {

void Camera::OnAttach() { engine().cameras_.Add(this); }
void Camera::OnDetach() { engine().cameras_.Remove(this); }

void CameraList::Remove(Camera* c) { all_.erase(std::remove(all_.begin(), all_.end(), c), all_.end()); }

Camera* CameraList::Main(const Engine& engine) {
  if (Camera* c = main_.get(); c && c->gameObject().activeInHierarchy()) return c;
  main_.Reset();
  if (GameObject* o = engine.Find("Main Camera"))
    if (auto* c = o->GetComponent<Camera>()) main_.Reset(c);
  // Also reached when the object named "Main Camera" has no camera on it.
  if (!main_)
    for (auto* c : all_)
      if (c->gameObject().activeInHierarchy() && !c->backgroundOnly) {
        main_.Reset(c);
        break;
      }
  return main_.get();
}

}  // namespace platform
