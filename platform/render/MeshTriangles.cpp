/*
 * Rebuilds the geometry from the object's shape and hands it over as welded triangles, without
 * going through the mesh cache.
 */
#include "platform/render/MeshTriangles.h"

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace sc {

bool meshTriangles(const SceneObject& object, std::vector<Vec3>& positions,
                   std::vector<std::uint32_t>& indices) {
    // Cleared first, so the early return leaves no triangles from an earlier call.
    positions.clear();
    indices.clear();
    const MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
    if (!renderer) return false;
    TriangleMesh mesh = renderer->shape.build().triangleMesh();
    positions = std::move(mesh.positions);
    indices = std::move(mesh.indices);
    return !indices.empty();
}

}  // namespace sc
