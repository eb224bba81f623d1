#pragma once
// A runtime with the 2D physics types registered and a few builders for bodies and colliders
// made in code. Each frame is one fixed step of 0.02 s.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Runtime.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Physics2DTypes.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/WheelJoint2D.h"

namespace sc::test {

inline constexpr float kStep = 0.02f;

struct Physics2DFixture : ::testing::Test {
    Physics2DFixture() { registerPhysics2DTypes(); }

    // `position` is local to `parent` when there is one.
    SceneObject* object(const std::string& name, Vec2 position, SceneObject* parent = nullptr) {
        SceneObject* o = runtime.createObject(name, parent);
        o->transform().setLocalPosition(Vec3(position, 0));
        return o;
    }
    BoxCollider2D* box(SceneObject* o, Vec2 size, bool trigger = false) {
        auto* c = o->AddComponent<BoxCollider2D>();
        c->setSize(size);
        c->setIsTrigger(trigger);
        return c;
    }
    CircleCollider2D* circle(SceneObject* o, float radius, bool trigger = false) {
        auto* c = o->AddComponent<CircleCollider2D>();
        c->setRadius(radius);
        c->setIsTrigger(trigger);
        return c;
    }
    Rigidbody2D* body(SceneObject* o, float mass = 1, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        auto* b = o->AddComponent<Rigidbody2D>();
        b->setMass(mass);
        b->setBodyType(type);
        return b;
    }
    // A static slab whose top is at y = top, spanning x in [-width/2, width/2] around `x`.
    BoxCollider2D* ground(float top = 0.5f, float width = 40, float x = 0) {
        return box(object("Ground", {x, top - 0.5f}), {width, 1});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.frame(kStep);
    }
    Physics2DWorld& world() { return Physics2DWorld::of(runtime); }
    static Vec2 xy(const Transform& t) { return {t.position().x, t.position().y}; }

    Runtime runtime;
};

}  // namespace sc::test
