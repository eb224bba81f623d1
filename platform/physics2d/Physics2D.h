#pragma once
// Queries against the 2D world of the live runtime. None allocates once its buffers are warm.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/core/Math.h"
#include "platform/physics2d/RaycastHit2D.h"

class b2Shape;
struct b2Transform;

namespace sc {

class Collider2D;

class Physics2D {
  public:
    // The closest collider on `mask` along the ray (direction need not be unit length).
    // Triggers count only with queriesHitTriggers; a ray starting inside a collider hits it at
    // distance 0 (normal against the ray) unless queriesStartInColliders is off.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance,
                                LayerMask mask = LayerMask::everything());
    // Colliders on `mask` whose shapes overlap the box (`angle` in degrees, 0 = axis-aligned),
    // each once, in creation order. Returns their number; `out` is cleared first.
    static int OverlapBoxAll(Vec2 centre, Vec2 size, float angle, LayerMask mask,
                             std::vector<Collider2D*>& out);
    static int OverlapCircleAll(Vec2 centre, float radius, LayerMask mask, std::vector<Collider2D*>& out);

    // The live runtime's world settings (defaults when there is no world yet).
    static Vec2 gravity();
    static void setGravity(Vec2 gravity);
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool on);

  private:
    static int overlap(const b2Shape& probe, const b2Transform& where, LayerMask mask,
                       std::vector<Collider2D*>& out);
    static void inCreationOrder(std::vector<std::pair<std::uint64_t, Collider2D*>>& hits);
};

}  // namespace sc
