/*
 * Builds each distinct shape once and registers it with the renderer. A lookup tries the caller's
 * slot first, then the map by key, and only then builds geometry.
 */
#include "platform/render/MeshCache.h"

#include "platform/render/Renderer.h"

namespace sc {

// The renderer must outlive the cache, because the meshes are released through its reference.
MeshCache::~MeshCache() {
    for (const auto& [key, mesh] : meshes_) {
        if (mesh) renderer_.releaseMesh(mesh);
    }
}

MeshHandle MeshCache::handleFor(const MeshShape& shape, MeshCacheSlot& slot) {
    if (slot.cache == this && slot.shape == shape) return slot.mesh;
    slot.cache = this;
    slot.shape = shape;
    slot.mesh = handleFor(shape);
    return slot.mesh;
}

MeshHandle MeshCache::handleFor(const MeshShape& shape) {
    const std::string key = shape.key();
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    const MeshData data = shape.build();
    // The empty handle is stored as well, so a shape without triangles is not rebuilt on later
    // lookups.
    const MeshHandle mesh = data.indices.empty() ? MeshHandle{} : renderer_.addMesh(data);
    meshes_.emplace(key, mesh);
    return mesh;
}

}  // namespace sc
