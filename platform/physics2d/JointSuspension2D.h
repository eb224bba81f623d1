#pragma once
// The spring of a wheel joint.
#include "platform/core/Reflection.h"
#include "platform/physics2d/Limits2D.h"

namespace sc {

struct JointSuspension2D {
    float dampingRatio = 0.7f;  // 0 undamped, 1 critically damped
    float frequency = 2;        // Hz; 0 leaves the wheel free along its axis
    float angle = 90;           // degrees: world direction of travel when the joint is made

    static void Reflect(TypeBuilder<JointSuspension2D>& t) {
        t.field("dampingRatio", &JointSuspension2D::dampingRatio)
            .within(0, Limits2D::kMaxDamping)
            .field("frequency", &JointSuspension2D::frequency)
            .within(0, Limits2D::kMaxDamping)
            .field("angle", &JointSuspension2D::angle);
    }
};

}  // namespace sc
