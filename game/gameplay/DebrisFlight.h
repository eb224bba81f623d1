#pragma once
// Every piece of wreckage (props, enemies, the truck) is thrown through here. The explosion's push
// alone sent pieces up to 18 m high and 8-12 m/s across the road's depth, so they left the road's
// 3D surface within half a second and fell for ever behind or in front of it, seen from the camera
// as debris hanging high in the sky. The throw keeps its direction's feel but is capped so a piece
// comes down within about two seconds, on the road near where it broke.
#include "platform/core/Math.h"

namespace sc {
class Rigidbody;
}

namespace game {

class DebrisFlight {
  public:
    static constexpr float kMaxRise = 8;      // m/s upwards: about 3 m high, 1.6 s in the air
    static constexpr float kMaxAlong = 9;     // m/s along the road
    static constexpr float kMaxDrift = 2;     // m a piece may land off the depth it started at
    static constexpr float kDrag = 1;         // 1/s: a landed piece stops sliding down a slope
    static constexpr float kSpinDrag = 2;     // 1/s: and stops rolling
    static constexpr float kGravity = 9.81f;  // m/s² of the 3D debris world

    // Rigidbody::AddExplosionForce, then the caps above on the velocity it gave.
    static void throwBody(sc::Rigidbody& body, float strength, const sc::Vec3& centre, float radius);
    // The caps alone, on a velocity in m/s.
    static sc::Vec3 tame(const sc::Vec3& velocity);
};

}  // namespace game
