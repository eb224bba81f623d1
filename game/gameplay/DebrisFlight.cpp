/*
 * Pushes a 3D body with an explosion force, then limits the velocity that results, with the depth
 * limit depending on how long the piece will fly.
 */
#include "game/gameplay/DebrisFlight.h"

#include <algorithm>

#include "platform/physics3d/Rigidbody.h"

namespace game {

namespace {
constexpr float kShortestFlight = 0.4f;  // s: a piece thrown flat or down still takes this to land
}

sc::Vec3 DebrisFlight::tame(const sc::Vec3& velocity) {
    sc::Vec3 v = velocity;
    v.y = std::min(v.y, kMaxRise);
    v.x = std::clamp(v.x, -kMaxAlong, kMaxAlong);
    // Rising at 8 m/s takes about 1.63 s to come back down, which allows 1.23 m/s of drift; a flat
    // throw counts as 0.4 s and may drift at 5 m/s.
    const float flight = std::max(2 * v.y / kGravity, kShortestFlight);
    const float drift = kMaxDrift / flight;
    v.z = std::clamp(v.z, -drift, drift);
    return v;
}

void DebrisFlight::throwBody(sc::Rigidbody& body, float strength, const sc::Vec3& centre, float radius) {
    body.AddExplosionForce(strength, centre, radius);
    // The larger value wins, so a body set up with more drag keeps it.
    body.drag = std::max(body.drag, kDrag);
    body.angularDrag = std::max(body.angularDrag, kSpinDrag);
    body.setVelocity(tame(body.velocity()));
}

}  // namespace game
