/*
 * Describes a collider from its object's mesh points, or as a box when the world's source gives no
 * usable mesh. The triangles are checked even for a hull, which then takes only the points.
 */
#include "platform/physics3d/MeshCollider.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics3d/Physics3DWorld.h"

namespace sc {

namespace {

bool usableTriangles(const std::vector<Vec3>& positions, const std::vector<std::uint32_t>& indices) {
    // Refuses an incomplete last triangle and an index past the points: with 4 positions, index 3
    // passes and 4 fails.
    if (indices.size() < 3 || indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i < positions.size(); });
}

}  // namespace

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.field("bounds", &MeshCollider::bounds);
}

void MeshCollider::describe(ColliderShape& out, const Vec3& scale, bool forBody) const {
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;
    const Physics3DWorld* world = gameObject().runtime().subsystem<Physics3DWorld>();
    const bool hasMesh =
        world && world->meshShapeSource() && world->meshShapeSource()(gameObject(), positions, indices);
    if (hasMesh && usableTriangles(positions, indices)) {
        out.kind = forBody ? ColliderShape::Kind::ConvexHull : ColliderShape::Kind::TriangleMesh;
        out.points.reserve(positions.size());
        for (const Vec3& p : positions)
            out.points.push_back(p * scale);
        if (!forBody) out.indices = std::move(indices);
        return;
    }
    if (hasMesh)
        log::error("MeshCollider on \"" + gameObject().path() +
                   "\": the mesh has no usable triangles, so it collides as a box");
    out.kind = ColliderShape::Kind::Box;
    // Only bounds that are zero on all three axes mean a unit box: (0, 2, 0) is kept, and at scale
    // 1 gives half extents (0, 1, 0).
    const Vec3 size = bounds == Vec3(0, 0, 0) ? Vec3(1, 1, 1) : bounds;
    out.halfExtents = glm::abs(size * scale) * 0.5f;
}

}  // namespace sc
