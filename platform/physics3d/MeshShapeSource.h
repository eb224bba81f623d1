#pragma once
// Where a MeshCollider gets its triangles: the render module registers a source that reads the
// object's mesh. Positions are in the object's local frame, before its scale; three indices make
// one triangle. Returns false when the object has no mesh data.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace sc {

class SceneObject;

using MeshShapeSource = std::function<bool(const SceneObject&, std::vector<Vec3>& positions,
                                           std::vector<std::uint32_t>& indices)>;

}  // namespace sc
