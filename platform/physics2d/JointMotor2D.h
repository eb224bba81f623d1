#pragma once
// The motor of a wheel joint.
#include "platform/core/Reflection.h"
#include "platform/physics2d/Limits2D.h"

namespace sc {

struct JointMotor2D {
    // Degrees per second of the wheel relative to the body; positive turns counterclockwise,
    // so a negative speed rolls a wheel to the right (+x).
    float motorSpeed = 0;
    float maxMotorTorque = 10000;  // N·m

    static void Reflect(TypeBuilder<JointMotor2D>& t) {
        t.field("motorSpeed", &JointMotor2D::motorSpeed)
            .within(-Limits2D::kMaxForce, Limits2D::kMaxForce)
            .field("maxMotorTorque", &JointMotor2D::maxMotorTorque)
            .within(0, Limits2D::kMaxForce);
    }
};

}  // namespace sc
