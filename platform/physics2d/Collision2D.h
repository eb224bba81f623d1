#pragma once
// What OnCollisionEnter2D receives. The pointers are valid during the callback only; keep a
// Ref to anything needed later.
#include <array>

#include "platform/physics2d/Collider2D.h"

namespace sc {

struct ContactPoint2D {
    Vec2 point{0, 0};      // world units
    Vec2 normal{0, 0};     // unit, from the other collider towards this one
    float separation = 0;  // negative while the shapes overlap
};

struct Collision2D {
    Collider2D* collider = nullptr;         // the other side
    Collider2D* otherCollider = nullptr;    // this side
    Rigidbody2D* rigidbody = nullptr;       // the other side's body; null when it is static
    Rigidbody2D* otherRigidbody = nullptr;  // this side's body
    // Units per second: the other side's velocity at the contact minus this side's.
    Vec2 relativeVelocity{0, 0};
    int contactCount = 0;
    std::array<ContactPoint2D, 2> contacts{};

    SceneObject& gameObject() const { return collider->gameObject(); }
    Transform& transform() const { return collider->transform(); }
};

}  // namespace sc
