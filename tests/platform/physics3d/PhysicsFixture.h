/*
 * Gives each test its own runtime and short helpers to fill it, step it and query it. The builders
 * create an object, place it and then add its components, so what they return can be changed
 * further before the first frame. Nothing moves until run() is called, which lets a test read
 * velocities or overlaps right after a change. Objects belong to the runtime member, so the
 * pointers handed out must not outlive the test or a destroyed object.
 */
#pragma once
// A runtime with the 3D physics types, and builders for the small worlds the tests need.
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/MeshCollider.h"
#include "platform/physics3d/Physics.h"
#include "platform/physics3d/Physics3DTypes.h"
#include "platform/physics3d/Physics3DWorld.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/physics3d/SphereCollider.h"

namespace sc::test {

struct PhysicsFixture : ::testing::Test {
    PhysicsFixture() { registerPhysics3DTypes(); }

    // A static box whose top face is at y = topY.
    SceneObject* ground(float topY = 0, const Vec3& size = Vec3(40, 1, 40)) {
        // The position is the box's centre, half its height below the top: ground(0) with the
        // default size sits at y = −0.5.
        SceneObject* o = runtime.createObject("Ground");
        o->transform().setPosition(Vec3(0, topY - size.y / 2, 0));
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    SceneObject* box(const Vec3& position, const Vec3& size = Vec3(1, 1, 1), float mass = 1,
                     SceneObject* parent = nullptr) {
        SceneObject* o = runtime.createObject("Box", parent);
        o->transform().setPosition(position);
        o->AddComponent<BoxCollider>()->size = size;
        o->AddComponent<Rigidbody>()->mass = mass;
        return o;
    }
    SceneObject* ball(const Vec3& position, float radius = 0.5f, float mass = 1,
                      SceneObject* parent = nullptr) {
        SceneObject* o = runtime.createObject("Ball", parent);
        o->transform().setPosition(position);
        o->AddComponent<SphereCollider>()->radius = radius;
        o->AddComponent<Rigidbody>()->mass = mass;
        return o;
    }
    // Frames of one fixed step (0.02 s) each.
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest whole step, so a quotient such as 4.9999 still gives 5
        // frames. Less than half a step, under 0.01 s, runs none.
        const int frames = static_cast<int>(seconds / runtime.clock().fixedDeltaTime + 0.5f);
        for (int i = 0; i < frames; ++i)
            runtime.frame(runtime.clock().fixedDeltaTime);
    }
    Physics3DWorld& world() { return Physics3DWorld::of(runtime); }
    std::vector<Collider*> overlap(const Vec3& centre, float radius,
                                   LayerMask mask = LayerMask::everything()) {
        std::vector<Collider*> out;
        Physics::OverlapSphere(centre, radius, mask, out);
        return out;
    }

    Runtime runtime;
};

}  // namespace sc::test
