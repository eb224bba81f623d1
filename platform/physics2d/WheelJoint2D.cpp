/*
 * Joins two Box2D bodies with a sprung, optionally motorised wheel joint and keeps it in step with
 * the component's fields. OnEnable registers with the world, and tryConnect makes the joint from
 * the stored fields once both bodies exist. Setters store their value first; on a live joint,
 * spring and motor values then go straight into Box2D, while a new body, anchor or axis angle goes
 * through rebuild. Angles are degrees here and radians in Box2D.
 */
#include "platform/physics2d/WheelJoint2D.h"
#include "platform/physics2d/Limits2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace sc {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;

// The body frame an object's transform gives (bodies follow their objects' transforms).
b2Transform frameOf(const Transform& t) {
    // Read from the transform, not from the b2Body, so a pose written since the last step already
    // counts when the anchors are worked out.
    const Vec3 p = t.position();
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(zDegrees(t.rotation()) * kRadiansPerDegree));
}

b2Vec2 worldPoint(const Transform& t, Vec2 local) {
    const Vec3 p = t.TransformPoint(Vec3(local.x, local.y, 0));
    return {p.x, p.y};
}

b2WheelJoint* wheel(b2Joint* joint) {
    return static_cast<b2WheelJoint*>(joint);
}

void springOf(const JointSuspension2D& s, const b2Body* a, const b2Body* b, float& stiffness,
              float& damping) {
    // A frequency of 0 or less leaves both at 0, and the wheel slides freely along the axis.
    // Otherwise Box2D uses the combined mass: two 4 kg bodies act as 2 kg, so 1 Hz gives a
    // stiffness of about 2 * 6.28 * 6.28 = 79.
    stiffness = damping = 0;
    if (s.frequency > 0) b2LinearStiffness(stiffness, damping, s.frequency, s.dampingRatio, a, b);
}

}  // namespace

void WheelJoint2D::Reflect(TypeBuilder<WheelJoint2D>& t) {
    t.field("connectedBody", &WheelJoint2D::connectedBody_)
        .field("anchor", &WheelJoint2D::anchor_)
        .within(-Limits2D::kWorldExtent, Limits2D::kWorldExtent)
        .field("connectedAnchor", &WheelJoint2D::connectedAnchor_)
        .within(-Limits2D::kWorldExtent, Limits2D::kWorldExtent)
        .field("autoConfigureConnectedAnchor", &WheelJoint2D::autoConfigureConnectedAnchor_)
        .field("suspension", &WheelJoint2D::suspension_)
        .field("useMotor", &WheelJoint2D::useMotor_)
        .field("motor", &WheelJoint2D::motor_)
        .field("enableCollision", &WheelJoint2D::enableCollision_);
}

Rigidbody2D* WheelJoint2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

// --- lifecycle ------------------------------------------------------------------------------

void WheelJoint2D::OnEnable() {
    world_ = &Physics2DWorld::of(gameObject().runtime());
    world_->addJoint(*this);
}

void WheelJoint2D::Start() {
    if (world_ && slot_ >= 0 && !joint_) tryConnect();
}

void WheelJoint2D::OnDisable() {
    if (world_) world_->removeJoint(*this);
}

void WheelJoint2D::OnDestroy() {
    if (world_) world_->removeJoint(*this);
}

bool WheelJoint2D::tryConnect() {
    if (joint_ || !world_) return joint_ != nullptr;
    Rigidbody2D* a = attachedRigidbody();
    Rigidbody2D* b = connectedBody_.get();
    // Box2D needs two different bodies that both exist; a false result leaves the fields ready for
    // a later attempt.
    if (!a || !b || a == b || !a->body_ || !b->body_ || b->isDestroying()) return false;

    const b2Vec2 anchorA = worldPoint(transform(), anchor_);
    // Puts both anchors on the same world point, so the joint starts with no offset: an anchor at
    // the wheel's own origin gives (0, 0).
    if (autoConfigureConnectedAnchor_) {
        const Vec3 local = b->transform().InverseTransformPoint(Vec3(anchorA.x, anchorA.y, 0));
        connectedAnchor_ = {local.x, local.y};
    }
    const b2Vec2 anchorB = worldPoint(b->transform(), connectedAnchor_);
    const b2Transform frameA = frameOf(a->transform());
    const b2Transform frameB = frameOf(b->transform());
    const float axisAngle = suspension_.angle * kRadiansPerDegree;

    b2WheelJointDef def;
    def.bodyA = a->body_;
    def.bodyB = b->body_;
    def.collideConnected = enableCollision_;
    // Box2D wants anchors in the body's axes without the object's scale, hence the trip through
    // world space: a body at (10, 5) turned 90 degrees sees the world point (10, 6) as (1, 0).
    def.localAnchorA = b2MulT(frameA, anchorA);
    def.localAnchorB = b2MulT(frameB, anchorB);
    // The angle is a world direction at the moment of joining; stored in body A's frame, the axis
    // then turns with that body.
    def.localAxisA = b2MulT(frameA.q, b2Vec2(std::cos(axisAngle), std::sin(axisAngle)));
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kRadiansPerDegree;
    def.maxMotorTorque = motor_.maxMotorTorque;
    springOf(suspension_, a->body_, b->body_, def.stiffness, def.damping);
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    joint_ = world_->engine().CreateJoint(&def);
    return true;
}

void WheelJoint2D::disconnect() {
    if (!joint_) return;
    if (world_) world_->engine().DestroyJoint(joint_);
    joint_ = nullptr;
}

void WheelJoint2D::rebuild() {
    // Box2D has no setter for the anchors or the axis, hence a new joint. Without a joint there is
    // nothing to renew, and tryConnect reads the fields later.
    if (!joint_) return;
    disconnect();
    tryConnect();
}

// --- settings -------------------------------------------------------------------------------

void WheelJoint2D::setConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    if (joint_)
        rebuild();
    else if (world_ && slot_ >= 0)
        tryConnect();
}

void WheelJoint2D::setAnchor(Vec2 anchor) {
    anchor_ = anchor;
    rebuild();
}

void WheelJoint2D::setConnectedAnchor(Vec2 anchor) {
    // While autoConfigureConnectedAnchor is on, tryConnect overwrites this value, so switch that
    // off first to keep it.
    connectedAnchor_ = anchor;
    rebuild();
}

void WheelJoint2D::setSuspension(const JointSuspension2D& suspension) {
    // Compared before the assignment below, which would hide the change.
    const bool axisMoved = suspension.angle != suspension_.angle;
    suspension_ = suspension;
    if (!joint_) return;
    if (axisMoved) {
        rebuild();
        return;
    }
    float stiffness, damping;
    springOf(suspension_, joint_->GetBodyA(), joint_->GetBodyB(), stiffness, damping);
    wheel(joint_)->SetStiffness(stiffness);
    wheel(joint_)->SetDamping(damping);
}

void WheelJoint2D::setUseMotor(bool on) {
    useMotor_ = on;
    if (joint_) wheel(joint_)->EnableMotor(on);
}

void WheelJoint2D::setMotor(const JointMotor2D& motor) {
    motor_ = motor;
    if (!joint_) return;
    wheel(joint_)->SetMotorSpeed(motor.motorSpeed * kRadiansPerDegree);
    wheel(joint_)->SetMaxMotorTorque(motor.maxMotorTorque);
}

float WheelJoint2D::jointSpeed() const {
    return joint_ ? wheel(joint_)->GetJointAngularSpeed() / kRadiansPerDegree : 0;
}

float WheelJoint2D::jointTranslation() const {
    return joint_ ? wheel(joint_)->GetJointTranslation() : 0;
}

}  // namespace sc
