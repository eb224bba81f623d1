#pragma once
// The aim target of the player's weapons: the nearest thing on the searched layers that lies ahead
// of the truck.
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/core/Math.h"

namespace sc {
class SceneObject;
}

namespace sc {
class Collider2D;
}  // namespace sc

namespace game {

class AimSearch {
  public:
    // Searches the square of side `region` around `from` on `mask` for the collider nearest to
    // `from` (closer than `region`, further right than `from`); the target is that collider's
    // parent, or the collider's own object at the top of the scene. nullptr when none.
    // `scratch` is reused between calls and left empty.
    static sc::SceneObject* closestAhead(const sc::Vec3& from, float region, sc::LayerMask mask,
                                         std::vector<sc::Collider2D*>& scratch);
};

}  // namespace game
