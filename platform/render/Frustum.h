#pragma once
// A camera's view volume as six planes, for skipping meshes no camera can see.
#include <array>

#include "platform/core/Math.h"
#include "platform/render/Aabb.h"

namespace sc {

class Frustum {
  public:
    // From a view-projection matrix with clip depth -1..1.
    static Frustum fromMatrix(const Mat4& viewProjection);
    // False only when the box lies wholly outside one plane (so near misses still draw).
    bool intersects(const Aabb& box) const;

  private:
    std::array<Vec4, 6> planes_{};  // xyz inward normal, w offset: inside when dot >= -w
};

}  // namespace sc
