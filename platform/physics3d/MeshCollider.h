#pragma once
// A collider shaped like its object's mesh, whose triangles come from the world's mesh shape
// source. Moving with a body it is the convex hull of the mesh points; static it is the exact
// triangle mesh. Without mesh data it is a box of `bounds` (local units; zero means a unit box).
#include "platform/physics3d/Collider.h"

namespace sc {

class MeshCollider : public Collider {
  public:
    Vec3 bounds{0, 0, 0};

    static void Reflect(TypeBuilder<MeshCollider>& t);

  protected:
    ShapeFields shapeFields() const override { return {bounds, Vec3(0, 0, 0)}; }
    void describe(ColliderShape& out, const Vec3& scale, bool forBody) const override;
};

}  // namespace sc
