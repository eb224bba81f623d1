#pragma once
// Queries on the live runtime's 3D world, for game code. With no 3D world they find nothing.
#include <limits>
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/core/Math.h"

namespace sc {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;  // m from the ray's origin
    Rigidbody* rigidbody() const;
};

class Physics {
  public:
    // Colliders whose shapes meet the sphere, on the layers of `mask`; `out` is cleared first.
    static void OverlapSphere(const Vec3& centre, float radius, LayerMask mask, std::vector<Collider*>& out);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask mask = LayerMask::everything());
};

}  // namespace sc
