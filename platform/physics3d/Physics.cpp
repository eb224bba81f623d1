/*
 * Forwards each static query to the current runtime's Physics3DWorld, looked up afresh on every
 * call, so no world pointer is kept between calls.
 */
#include "platform/physics3d/Physics.h"

#include "platform/core/Runtime.h"
#include "platform/physics3d/Collider.h"
#include "platform/physics3d/Physics3DWorld.h"

namespace sc {

namespace {
Physics3DWorld* liveWorld() {
    return Runtime::exists() ? Runtime::current().subsystem<Physics3DWorld>() : nullptr;
}
}  // namespace

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

void Physics::OverlapSphere(const Vec3& centre, float radius, LayerMask mask, std::vector<Collider*>& out) {
    // Cleared here as well, because without a world the call below is skipped and old results
    // would stay.
    out.clear();
    if (Physics3DWorld* world = liveWorld()) world->OverlapSphere(centre, radius, mask, out);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask) {
    Physics3DWorld* world = liveWorld();
    // On false, `hit` still holds whatever the caller passed in.
    return world && world->Raycast(origin, direction, hit, maxDistance, mask);
}

}  // namespace sc
