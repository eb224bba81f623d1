#pragma once
// An axis-aligned box in world units: the extent of a 2D collider.
#include "platform/core/Math.h"

namespace sc {

struct Bounds2D {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    Vec2 extents() const { return (max - min) * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool intersects(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

}  // namespace sc
