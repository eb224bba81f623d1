#pragma once
// What every back end remembers of a registered mesh to plan a frame: its size and cost.
#include <cstdint>
#include <vector>

#include "platform/render/Aabb.h"
#include "platform/render/HandlePool.h"
#include "platform/render/MeshData.h"
#include "platform/render/RenderHandles.h"

namespace sc {

struct MeshInfo {
    Aabb bounds;
    std::uint32_t triangles = 0;
};

class MeshTable {
  public:
    MeshHandle add(const MeshData& mesh);
    void remove(MeshHandle mesh);
    // Null for "none", unknown and removed handles.
    const MeshInfo* find(MeshHandle mesh) const;
    // Slot of a live handle (back ends keep their own data per slot), or -1.
    std::int32_t slot(MeshHandle mesh) const { return pool_.slot(mesh.id); }

  private:
    HandlePool pool_;
    std::vector<MeshInfo> infos_;  // per slot
};

}  // namespace sc
