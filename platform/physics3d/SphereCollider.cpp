/*
 * Turns the local centre and radius into a scaled sphere description.
 */
#include "platform/physics3d/SphereCollider.h"

#include <algorithm>

namespace sc {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
}

void SphereCollider::describe(ColliderShape& out, const Vec3& scale, bool) const {
    const Vec3 s = glm::abs(scale);
    out.kind = ColliderShape::Kind::Sphere;
    out.center = center * scale;
    // Radius 0.5 under scale (1, -3, 2) gives 1.5; without abs the mirrored axis would lose to 2.
    out.radius = std::abs(radius) * std::max({s.x, s.y, s.z});
}

}  // namespace sc
