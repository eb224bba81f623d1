#include "platform/render/Aabb.h"

#include <cmath>

namespace sc {

Aabb Aabb::transformed(const Mat4& m) const {
    if (empty()) return *this;
    // Centre moves with the full matrix; the half extent grows by the absolute rotation-scale part.
    const Vec3 c = Vec3(m * Vec4(center(), 1.0f));
    const Vec3 h = size() * 0.5f;
    Vec3 e(0.0f);
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row)
            e[row] += std::fabs(m[col][row]) * h[col];
    }
    Aabb out;
    out.min = c - e;
    out.max = c + e;
    return out;
}

}  // namespace sc
