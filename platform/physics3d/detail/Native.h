#pragma once
// The Bullet side of the 3D physics components. Only this module's .cpp files include it, so
// Bullet's headers never reach the rest of the game.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics3d/Collider.h"

namespace sc {

class Rigidbody;
class Transform;

namespace detail {

inline btVector3 toBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 toVec3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat toQuat(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
// World position and rotation of an object (Bullet poses carry no scale).
btTransform worldPose(const Transform& t);

struct NativeWorld {
    // Bullet fills its contact and pair-algorithm pools when the world is made, 4096 of each by
    // default (4.4 MB resident). Debris makes far fewer pairs; past the pools Bullet takes more
    // from the allocator, with the same results.
    static constexpr int kPooledContacts = 1024;
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = kPooledContacts;
        info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledContacts;
        return info;
    }

    btDefaultCollisionConfiguration configuration{poolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    // Only active objects get their bounds refreshed each step: static colliders sleep and are
    // refreshed by hand when game code moves them (Collider::refresh).
    NativeWorld() { world.setForceUpdateAllAabbs(false); }
};

struct NativeCollider {
    std::unique_ptr<btCollisionShape> shape;
    // A static triangle mesh reads its vertices and indices in place.
    std::vector<btScalar> vertices;
    std::vector<int> triangles;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;

    bool built = false;  // what the shape was last built from:
    Collider::ShapeFields fields;
    Vec3 scale{1, 1, 1};
    bool forBody = false;
    btTransform offset = btTransform::getIdentity();  // shape within its own object (the centre)
    btScalar volume = 0;                              // m³, shares the body's mass among its parts

    Rigidbody* body = nullptr;                        // the body it moves with, or
    std::unique_ptr<btCollisionObject> fixed;         // its own static object in the world
    btTransform inBody = btTransform::getIdentity();  // shape within the body's centre-of-mass frame
    std::uint64_t seenVersion = 0;                    // object's worldVersion when `fixed` was placed
    // Object's worldVersion when its home and scale were last found right: both change only with
    // a write on its chain (re-parenting counts) or with a body coming or going.
    std::uint64_t checkedVersion = 0;
};

struct NativeBody {
    btCompoundShape compound;  // declared before `body`, which points at it
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> colliders;                       // in the compound's child order
    btTransform centreOfMass = btTransform::getIdentity();  // body frame within the object frame
    btVector3 unitInertia{0.1f, 0.1f, 0.1f};                // kg·m² per kg, along the principal axes

    bool applied = false;  // the settings Bullet has:
    float mass = 0;
    float drag = 0;
    float angularDrag = 0;
    bool useGravity = false;
    bool isKinematic = false;
    std::uint64_t seenVersion = 0;  // object's worldVersion right after the last write-back
};

// Where a collider's shape is now, from the live transforms (so queries see game-code moves at once).
btTransform shapeWorldPose(const Collider& collider);

}  // namespace detail
}  // namespace sc
