#pragma once
// The motor of a wheel joint.
#include "platform/core/Reflection.h"

namespace sc {

struct JointMotor2D {
    // Degrees per second of the wheel relative to the body; positive turns counterclockwise,
    // so a negative speed rolls a wheel to the right (+x).
    float motorSpeed = 0;
    float maxMotorTorque = 10000;  // N·m

    static void Reflect(TypeBuilder<JointMotor2D>& t) {
        t.field("motorSpeed", &JointMotor2D::motorSpeed)
            .field("maxMotorTorque", &JointMotor2D::maxMotorTorque);
    }
};

}  // namespace sc
