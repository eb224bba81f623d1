/*
 * Describes a box in scaled units: size 2 at scale -3 gives half extent 3, as glm::abs drops the
 * sign.
 */
#include "platform/physics3d/BoxCollider.h"

namespace sc {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

void BoxCollider::describe(ColliderShape& out, const Vec3& scale, bool) const {
    out.kind = ColliderShape::Kind::Box;
    out.center = center * scale;
    out.halfExtents = glm::abs(size * scale) * 0.5f;
}

}  // namespace sc
