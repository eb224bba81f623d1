#pragma once
// A collider's shape in plain terms, which the module's Bullet code turns into a Bullet shape.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace sc {

struct ColliderShape {
    enum class Kind { Box, Sphere, ConvexHull, TriangleMesh };
    Kind kind = Kind::Box;
    // All in the collider object's own axes, in metres, with its world scale already applied.
    Vec3 center{0, 0, 0};
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // Box
    float radius = 0.5f;                 // Sphere
    std::vector<Vec3> points;            // ConvexHull and TriangleMesh
    std::vector<std::uint32_t> indices;  // TriangleMesh: three per triangle
};

}  // namespace sc
