#pragma once
// The primitives that models are built from, centred on the origin, with flat normals (each face
// has its own vertices) and UVs. Sizes are full extents in world units.
#include <span>

#include "platform/core/Math.h"
#include "platform/render/MeshData.h"

namespace sc {

enum class Axis { X, Y, Z };

class MeshFactory {
  public:
    static MeshData box(const Vec3& size);
    // Round faces are `segments` flat sides (at least 3); the height runs along `axis`.
    static MeshData cylinder(float radius, float height, int segments, Axis axis = Axis::Y);
    // `rings` bands from pole to pole (at least 2), `segments` around (at least 3).
    static MeshData sphere(float radius, int rings, int segments);
    // A ramp: the box of `size` cut by a slope that rises from the bottom at -x to the top at +x.
    static MeshData wedge(const Vec3& size);
    // In the xy plane, facing -z (towards a camera that looks along +z).
    static MeshData quad(const Vec2& size);
    // A simple polygon in the xy plane (either winding) pulled `depth` along z, from -depth/2
    // (the face towards the camera) to +depth/2. Caps use the x and y in world units as UVs;
    // the sides use the distance along the outline and z.
    static MeshData extrudedPolygon(std::span<const Vec2> points, float depth);
};

}  // namespace sc
