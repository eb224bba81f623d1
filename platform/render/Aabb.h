#pragma once
// Axis-aligned bounding box; an empty box has min > max and grows with include().
#include <limits>

#include "platform/core/Math.h"

namespace sc {

struct Aabb {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    void include(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // The box around this box after `m` moved it (so it may grow under rotation).
    Aabb transformed(const Mat4& m) const;
};

}  // namespace sc
