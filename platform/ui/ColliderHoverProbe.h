#pragma once
// The UI module's default hover probe: the nearest 2D collider whose shape the ray crosses in the
// plane of the collider's object (2D physics lives in a z = const plane per object). Objects on
// the "Ignore Raycast" layer are passed over; triggers count only when queries hit triggers.
#include <vector>

#include "platform/render/Camera.h"

namespace sc {

class SceneObject;
class Collider2D;

class ColliderHoverProbe {
  public:
    SceneObject* operator()(const CameraRay& ray);

  private:
    std::vector<Collider2D*> colliders_;  // scratch, kept between calls
};

}  // namespace sc
