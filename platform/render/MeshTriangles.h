#pragma once
// The triangles a 3D mesh collider takes from the MeshRenderer on the same object.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace sc {

class SceneObject;

// Welded corner positions in the object's local space (unscaled) and three indices per
// triangle. False, with both lists empty, when the object has no MeshRenderer or its shape has
// no triangles.
bool meshTriangles(const SceneObject& object, std::vector<Vec3>& positions,
                   std::vector<std::uint32_t>& indices);

}  // namespace sc
