#pragma once
// The closest collider a 2D ray met; reads as false when it met none.
#include "platform/core/Math.h"

namespace sc {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the collider's body; null when static
    Vec2 point{0, 0};                  // world units
    Vec2 normal{0, 0};                 // unit surface normal at the point
    float distance = 0;                // world units from the ray's origin
    float fraction = 0;                // distance / the ray's length

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace sc
