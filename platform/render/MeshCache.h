#pragma once
// Meshes of MeshShapes registered with one renderer, built once per distinct shape.
#include <map>
#include <string>

#include "platform/render/MeshShape.h"
#include "platform/render/RenderHandles.h"

namespace sc {

class Renderer;
class MeshCache;

// What a MeshRenderer remembers of its last lookup, so an unchanged shape costs one compare.
struct MeshCacheSlot {
    const MeshCache* cache = nullptr;
    MeshShape shape;
    MeshHandle mesh;
};

class MeshCache {
  public:
    explicit MeshCache(Renderer& renderer) : renderer_(renderer) {}
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // None for a shape without triangles.
    MeshHandle handleFor(const MeshShape& shape, MeshCacheSlot& slot);
    MeshHandle handleFor(const MeshShape& shape);
    std::size_t size() const { return meshes_.size(); }

  private:
    Renderer& renderer_;
    std::map<std::string, MeshHandle, std::less<>> meshes_;
};

}  // namespace sc
