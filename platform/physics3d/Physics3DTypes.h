#pragma once
// Registers the 3D physics components (Rigidbody, BoxCollider, SphereCollider, MeshCollider)
// with the runtime's registry. Safe to call more than once.
namespace sc {

void registerPhysics3DTypes();

}  // namespace sc
