/*
 * Turns a shape description into geometry through MeshFactory and into a text key for caching.
 * build reads only the fields its kind needs, while key writes all of them, so two boxes that
 * differ only in radius get separate keys.
 */
#include "platform/render/MeshShape.h"

#include <algorithm>
#include <cstdio>

#include "platform/render/MeshFactory.h"

namespace sc {

MeshData MeshShape::build() const {
    const int sides = std::max(segments, 3);
    switch (kind) {
        case MeshShapeKind::Box:
            return MeshFactory::box(size);
        case MeshShapeKind::Cylinder: {
            const Axis a = axis == MeshAxis::X ? Axis::X : axis == MeshAxis::Z ? Axis::Z : Axis::Y;
            return MeshFactory::cylinder(radius, height, sides, a);
        }
        case MeshShapeKind::Sphere:
            // 16 sides give 8 rings; 3 sides would give 1, which is raised to 2.
            return MeshFactory::sphere(radius, std::max(sides / 2, 2), sides);
        case MeshShapeKind::Wedge:
            return MeshFactory::wedge(size);
        case MeshShapeKind::Quad:
            return MeshFactory::quad(Vec2(size.x, size.y));
        case MeshShapeKind::Extruded:
            // Fewer than three points enclose no area, so the mesh is empty.
            if (points.size() < 3) return {};
            return MeshFactory::extrudedPolygon(points, depth);
    }
    return {};
}

std::string MeshShape::key() const {
    std::string k;
    char buffer[160];
    // %a prints floats exactly in hexadecimal, so nearly equal sizes do not collapse into one key
    // as rounded decimals could.
    std::snprintf(buffer, sizeof buffer, "%d|%a,%a,%a|%a|%a|%d|%d|%a", static_cast<int>(kind), size.x, size.y,
                  size.z, radius, height, static_cast<int>(axis), segments, depth);
    k = buffer;
    for (const Vec2& p : points) {
        std::snprintf(buffer, sizeof buffer, "|%a,%a", p.x, p.y);
        k += buffer;
    }
    return k;
}

}  // namespace sc
