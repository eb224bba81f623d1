#pragma once
// A box collider: `size` in the object's local units, centred on `center`.
#include "platform/physics3d/Collider.h"

namespace sc {

class BoxCollider : public Collider {
  public:
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};

    static void Reflect(TypeBuilder<BoxCollider>& t);

  protected:
    ShapeFields shapeFields() const override { return {center, size}; }
    void describe(ColliderShape& out, const Vec3& scale, bool forBody) const override;
};

}  // namespace sc
