/*
 * Pairs each component type with the name the registry knows it by; the string is separate from
 * the class name, so renaming one leaves the other.
 */
#include "platform/physics3d/Physics3DTypes.h"

#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/MeshCollider.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/physics3d/SphereCollider.h"

namespace sc {

void registerPhysics3DTypes() {
    registerComponent<Rigidbody>("Rigidbody");
    registerComponent<BoxCollider>("BoxCollider");
    registerComponent<SphereCollider>("SphereCollider");
    registerComponent<MeshCollider>("MeshCollider");
}

}  // namespace sc
