#pragma once
// The UI module's default hover probe: the nearest 2D collider whose shape the ray crosses in the
// plane of the collider's object (2D physics lives in a z = const plane per object). Objects on
// the "Ignore Raycast" layer are passed over; triggers count only when queries hit triggers.
// The candidates are the 2D world's enabled colliders (no walk of the scene); of colliders at
// the same distance the first in hierarchy order wins.
#include <vector>

#include "platform/render/Camera.h"

namespace sc {

class SceneObject;

class ColliderHoverProbe {
  public:
    SceneObject* operator()(const CameraRay& ray);

  private:
    // Whether `a` comes before `b` depth first, parents before children (a != b).
    bool hierarchyBefore(const SceneObject& a, const SceneObject& b);

    std::vector<const SceneObject*> chainA_, chainB_;  // scratch, kept between calls
};

}  // namespace sc
