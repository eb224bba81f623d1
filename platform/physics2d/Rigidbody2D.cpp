/*
 * Couples a body component to its Box2D body. Settings live in the component's fields, so they can
 * be set before a body exists; createBody reads them, and later setters store the value and pass
 * it to the live body. Motion getters read the engine while there is a body and fall back to the
 * fields or the transform otherwise. Angles are degrees outside and radians inside the engine.
 * Calls that push or move the body do nothing until it exists.
 */
#include "platform/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Limits2D.h"
#include "platform/physics2d/Physics2DWorld.h"

namespace sc {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;
// Floor for the mass handed to Box2D, which would turn a mass of 0 into 1 kg.
constexpr float kLightestBody = 1e-4f;  // kg

b2BodyType toEngine(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    // Dynamic leaves the switch to land here, so a value outside the enum also gives a dynamic
    // body.
    return b2_dynamicBody;
}

}  // namespace

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
    t.field("bodyType", &Rigidbody2D::bodyType_)
        .field("mass", &Rigidbody2D::mass_)
        .within(0, Limits2D::kMaxMass)
        .field("gravityScale", &Rigidbody2D::gravityScale_)
        .within(-Limits2D::kMaxGravityScale, Limits2D::kMaxGravityScale)
        .field("drag", &Rigidbody2D::drag_)
        .within(0, Limits2D::kMaxDamping)
        .field("angularDrag", &Rigidbody2D::angularDrag_)
        .within(0, Limits2D::kMaxDamping)
        .field("freezeRotation", &Rigidbody2D::freezeRotation_)
        .field("bullet", &Rigidbody2D::bullet_)
        .op("WakeUp", &Rigidbody2D::WakeUp)
        .op("Sleep", &Rigidbody2D::Sleep);
}

b2Body* Rigidbody2D::createBody(Physics2DWorld& world) {
    b2BodyDef def;
    def.type = toEngine(bodyType_);
    const Vec3 p = transform().position();
    const float angle = zDegrees(transform().rotation()) * kRadiansPerDegree;
    // The engine asserts on a pose beyond float range (under a parent scaled by 1e30).
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(angle)) {
        def.position.Set(p.x, p.y);
        def.angle = angle;
    } else {
        log::error("2D physics: " + gameObject().path() +
                   " is placed beyond the range of numbers; its body starts at the origin");
    }
    def.linearVelocity.Set(velocity_.x, velocity_.y);
    def.angularVelocity = angularVelocity_ * kRadiansPerDegree;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.bullet = bullet_;
    // The engine body points back at this component, so it must not outlive it; OnDestroy has the
    // world remove it.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    return world.engine().CreateBody(&def);
}

// Spreads the set mass over the solid shapes in proportion to their densities. Example: two unit
// boxes centred at x 0 and 2 with densities 1 and 3 weigh 1 and 3, so the centre lies at (0 + 6) /
// 4 = 1.5; with mass 2 the summed inertia is scaled by 2 / 4.
void Rigidbody2D::refreshMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    b2MassData sum;
    auto add = [&](bool byDensity) {
        sum.mass = 0;
        sum.center.SetZero();
        sum.I = 0;
        for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
            // Triggers add no weight and do not shift the centre of mass.
            if (f->IsSensor()) continue;
            const auto* c = reinterpret_cast<const Collider2D*>(f->GetUserData().pointer);
            const float density = byDensity && c ? std::max(c->density(), 0.0f) : 1.0f;
            if (density <= 0) continue;
            b2MassData piece;
            f->GetShape()->ComputeMass(&piece, density);
            sum.mass += piece.mass;
            sum.center += piece.mass * piece.center;
            // Each piece's inertia is about the body's origin, not its own centre, so the values
            // add directly; SetMassData expects that same reference point.
            sum.I += piece.I;
        }
    };
    add(true);
    if (sum.mass <= 0) add(false);  // every density 0: share the mass by area
    b2MassData mass;
    // The floor is needed here too, because the reflected field admits 0 and does not go through
    // setMass.
    mass.mass = std::max(mass_, kLightestBody);
    if (sum.mass > 0) {
        mass.center = (1.0f / sum.mass) * sum.center;
        mass.I = sum.I * (mass.mass / sum.mass);
    } else {
        // With no solid area the centre is the body's origin, and zero inertia means torques
        // cannot turn it.
        mass.center.SetZero();
        mass.I = 0;
    }
    body_->SetMassData(&mass);
}

bool Rigidbody2D::accepts(std::string_view what, float min, float max, std::initializer_list<float> values) {
    return refusal_.accepts(gameObject().path(), what, min, max, values);
}

// --- lifecycle ------------------------------------------------------------------------------

void Rigidbody2D::OnEnable() {
    world_ = &Physics2DWorld::of(gameObject().runtime());
    if (!body_) {
        world_->addBody(*this);
    } else {
        body_->SetEnabled(true);
        // The object may have moved while the body was disabled, so the body is placed anew.
        world_->teleport(*this);
    }
}

void Rigidbody2D::OnDisable() {
    // Disabling keeps the engine body and its shapes, ready for the next OnEnable.
    if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    // world_ is still null if the component was never enabled.
    if (world_) world_->removeBody(*this);
}

// --- settings -------------------------------------------------------------------------------

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (!body_) return;
    body_->SetType(toEngine(type));
    // Box2D recomputes mass from the shapes when the type changes, so the set mass must be put
    // back afterwards.
    refreshMass();
}

void Rigidbody2D::setMass(float kg) {
    if (!accepts("mass", 0, Limits2D::kMaxMass, {kg})) return;
    mass_ = std::max(kg, kLightestBody);
    refreshMass();
}

void Rigidbody2D::setGravityScale(float scale) {
    if (!accepts("gravity scale", -Limits2D::kMaxGravityScale, Limits2D::kMaxGravityScale, {scale})) return;
    gravityScale_ = scale;
    if (!body_) return;
    body_->SetGravityScale(scale);
    // Changing the scale does not wake a body in Box2D; a sleeping one would hang where it is
    // despite its new gravity.
    if (body_->GetType() == b2_dynamicBody) body_->SetAwake(true);
}

void Rigidbody2D::setDrag(float drag) {
    if (!accepts("drag", 0, Limits2D::kMaxDamping, {drag})) return;
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    if (!accepts("angular drag", 0, Limits2D::kMaxDamping, {drag})) return;
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);
    // As with the type, SetFixedRotation makes Box2D reset the mass, so this has to come after it.
    refreshMass();
}

void Rigidbody2D::setBullet(bool bullet) {
    bullet_ = bullet;
    if (body_) body_->SetBullet(bullet);
}

// --- motion ---------------------------------------------------------------------------------

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    if (!accepts("velocity", -Limits2D::kMaxForce, Limits2D::kMaxForce, {velocity.x, velocity.y})) return;
    // Kept as well as passed on, because createBody starts the body with this value.
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::angularVelocity() const {
    if (!body_) return angularVelocity_;
    return body_->GetAngularVelocity() / kRadiansPerDegree;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!accepts("angular velocity", -Limits2D::kMaxForce, Limits2D::kMaxForce, {degreesPerSecond})) return;
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kRadiansPerDegree);
}

Vec2 Rigidbody2D::position() const {
    if (!body_) {
        const Vec3 p = transform().position();
        return {p.x, p.y};
    }
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!body_) return zDegrees(transform().rotation());
    // Box2D does not wrap its angle: a body that has spun one full turn from 0 reads 360.
    return body_->GetAngle() / kRadiansPerDegree;
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (!body_) return position();
    const b2Vec2 c = body_->GetWorldCenter();
    return {c.x, c.y};
}

void Rigidbody2D::AddForce(Vec2 force) {
    if (body_ && accepts("force", -Limits2D::kMaxForce, Limits2D::kMaxForce, {force.x, force.y}))
        body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint) {
    if (body_ && accepts("force", -Limits2D::kMaxForce, Limits2D::kMaxForce, {force.x, force.y}) &&
        accepts("point of a force", -Limits2D::kWorldExtent, Limits2D::kWorldExtent,
                {worldPoint.x, worldPoint.y}))
        body_->ApplyForce(b2Vec2(force.x, force.y), b2Vec2(worldPoint.x, worldPoint.y), true);
}

void Rigidbody2D::AddTorque(float torque) {
    if (body_ && accepts("torque", -Limits2D::kMaxForce, Limits2D::kMaxForce, {torque}))
        body_->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 position) {
    if (!body_ ||
        !accepts("position", -Limits2D::kWorldExtent, Limits2D::kWorldExtent, {position.x, position.y}))
        return;
    // Only the request is recorded; the body stays put during this call, and a second call
    // replaces the first target.
    moving_ = true;
    moveTarget_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!body_ || !accepts("rotation", -Limits2D::kMaxForce, Limits2D::kMaxForce, {degrees})) return;
    turning_ = true;
    turnTarget_ = degrees;
}

bool Rigidbody2D::IsSleeping() const {
    // Not the opposite of IsAwake: without a body both are false, and a static body never counts
    // as sleeping.
    return body_ && body_->GetType() != b2_staticBody && !body_->IsAwake();
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    // Putting a body to sleep also clears its velocity and pending forces in Box2D, so WakeUp does
    // not resume the old motion.
    if (body_) body_->SetAwake(false);
}

}  // namespace sc
