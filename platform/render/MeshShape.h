#pragma once
// The primitive a MeshRenderer draws, as scene files write it. Sizes are full extents in world
// units around the object's origin (see MeshFactory).
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/render/MeshData.h"

namespace sc {

enum class MeshShapeKind { Box, Cylinder, Sphere, Wedge, Quad, Extruded };
// The axis a cylinder's height runs along.
enum class MeshAxis { X, Y, Z };

struct MeshShape {
    MeshShapeKind kind = MeshShapeKind::Box;
    Vec3 size{1.0f};      // Box, Wedge; Quad uses x and y
    float radius = 0.5f;  // Cylinder, Sphere
    float height = 1.0f;  // Cylinder
    MeshAxis axis = MeshAxis::Y;
    int segments = 16;         // round sides of Cylinder and Sphere (a sphere gets half as many rings)
    std::vector<Vec2> points;  // Extruded: the outline in the xy plane
    float depth = 1.0f;        // Extruded: along z

    bool operator==(const MeshShape&) const = default;

    MeshData build() const;
    // Equal shapes give equal keys: the mesh cache is keyed by it.
    std::string key() const;

    static void Reflect(TypeBuilder<MeshShape>& t) {
        t.field("kind", &MeshShape::kind)
            .field("size", &MeshShape::size)
            .field("radius", &MeshShape::radius)
            .field("height", &MeshShape::height)
            .field("axis", &MeshShape::axis)
            .field("segments", &MeshShape::segments)
            .field("points", &MeshShape::points)
            .field("depth", &MeshShape::depth);
    }
};

}  // namespace sc
