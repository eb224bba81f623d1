/*
 * Keeps mesh bounds and triangle counts in an array indexed by the pool's slots. Removal only
 * releases the handle; the old entry stays until add reuses its slot, and find hides it through
 * the pool's check.
 */
#include "platform/render/MeshTable.h"

namespace sc {

MeshHandle MeshTable::add(const MeshData& mesh) {
    const MeshHandle h{pool_.acquire()};
    const auto s = static_cast<std::size_t>(pool_.slot(h.id));
    if (s >= infos_.size()) infos_.resize(s + 1);
    infos_[s] = {mesh.bounds(), static_cast<std::uint32_t>(mesh.triangleCount())};
    return h;
}

void MeshTable::remove(MeshHandle mesh) {
    pool_.release(mesh.id);
}

const MeshInfo* MeshTable::find(MeshHandle mesh) const {
    const std::int32_t s = pool_.slot(mesh.id);
    // The pointer is valid only until add grows infos_.
    return s < 0 ? nullptr : &infos_[static_cast<std::size_t>(s)];
}

}  // namespace sc
