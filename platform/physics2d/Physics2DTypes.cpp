/*
 * Registers the enumeration, structs and components of 2D physics under the names given here, in
 * an order that puts value types before their users.
 */
#include "platform/physics2d/Physics2DTypes.h"

#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/WheelJoint2D.h"

namespace sc {

// There is no guard here against a second call, so being idempotent rests on the register
// functions accepting a repeated name.
void registerPhysics2DTypes() {
    // Enumerations and structures first: the components' field lists refer to them.
    registerEnum<RigidbodyType2D>("RigidbodyType2D", {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}});
    registerStruct<JointSuspension2D>("JointSuspension2D");
    registerStruct<JointMotor2D>("JointMotor2D");
    registerComponent<Rigidbody2D>("Rigidbody2D");
    registerComponent<BoxCollider2D>("BoxCollider2D");
    registerComponent<CircleCollider2D>("CircleCollider2D");
    registerComponent<PolygonCollider2D>("PolygonCollider2D");
    registerComponent<EdgeCollider2D>("EdgeCollider2D");
    registerComponent<WheelJoint2D>("WheelJoint2D");
}

}  // namespace sc
