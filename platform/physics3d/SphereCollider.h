#pragma once
// A sphere collider of `radius` local units around `center`; a non-uniform scale uses its largest
// axis, so the sphere stays round.
#include "platform/physics3d/Collider.h"

namespace sc {

class SphereCollider : public Collider {
  public:
    Vec3 center{0, 0, 0};
    float radius = 0.5f;

    static void Reflect(TypeBuilder<SphereCollider>& t);

  protected:
    ShapeFields shapeFields() const override { return {center, Vec3(radius, 0, 0)}; }
    void describe(ColliderShape& out, const Vec3& scale, bool forBody) const override;
};

}  // namespace sc
