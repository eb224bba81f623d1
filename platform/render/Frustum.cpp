/*
 * Extracts six planes from a view-projection matrix and tests boxes against them. fromMatrix
 * builds and normalises the planes, and intersects uses them with a box's centre and half extents.
 */
#include "platform/render/Frustum.h"

#include <cmath>

namespace sc {

Frustum Frustum::fromMatrix(const Mat4& m) {
    // Rows of the matrix (glm is column-major).
    const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    Frustum f;
    // A point is inside when -w <= x <= w, so r3 + r0 and r3 - r0 are both non-negative there; y
    // and z work alike.
    f.planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vec4& p : f.planes_) {
        const float len = glm::length(Vec3(p));
        if (len > 0.0f) p /= len;
    }
    return f;
}

bool Frustum::intersects(const Aabb& box) const {
    if (box.empty()) return false;
    const Vec3 c = box.center();
    const Vec3 h = box.size() * 0.5f;
    for (const Vec4& p : planes_) {
        // With half extents (1, 2, 3) and normal (0, 1, 0) the reach is 2: a centre at distance
        // -1.5 passes, one at -2.5 is rejected.
        const float reach = std::fabs(p.x) * h.x + std::fabs(p.y) * h.y + std::fabs(p.z) * h.z;
        if (glm::dot(Vec3(p), c) + p.w < -reach) return false;
    }
    return true;
}

}  // namespace sc
