#include "platform/physics3d/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/PoolAllocator.h"
#include "platform/core/Runtime.h"
#include "platform/physics3d/Collider.h"
#include "platform/physics3d/Physics3DWorld.h"
#include "platform/physics3d/detail/Native.h"

namespace sc {

namespace {

constexpr float kLightest = 0.001f;  // kg

// Bullet scales the velocity by (1 − damping)^dt each step; this damping makes that e^(−drag·dt),
// so `drag` reads as a decay rate per second whatever the step.
btScalar bulletDamping(float perSecond) {
    return 1 - std::exp(-std::max(perSecond, 0.0f));
}

}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic);
}

void Rigidbody::OnEnable() {
    world_ = &Physics3DWorld::of(gameObject().runtime());
    native_ = std::make_unique<detail::NativeBody>();
    detail::NativeBody& n = *native_;
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &n.compound, n.unitInertia);
    n.body = std::make_unique<btRigidBody>(info);
    n.body->setUserPointer(this);
    world_->add(*this);

    // Take over the colliders below that move with this body from now on. The world's scratch
    // list: debris forms all level long, and a list of its own would cost a heap block each time.
    std::vector<Collider*>& below = world_->scratchColliders();
    below.clear();
    gameObject().GetComponentsInChildren(below);
    for (Collider* c : below) {
        if (!c->native() || c->isDestroying() || c->findBody() != this) continue;
        c->leaveHome();
        c->buildShape(true);
        n.colliders.push_back(c);
    }
    rebuild();
}

void Rigidbody::OnDisable() {
    leaveWorld();
}

void Rigidbody::leaveWorld() {
    if (!native_) return;
    detail::NativeBody& n = *native_;
    if (n.body->isInWorld()) world_->native().world.removeRigidBody(n.body.get());
    world_->remove(*this);
    const std::vector<Collider*> orphans = std::move(n.colliders);
    native_.reset();
    // The colliders stay where they are: static, or part of a body further up.
    for (Collider* c : orphans) {
        c->native()->body = nullptr;
        if (!c->isDestroying()) c->home();
    }
}

void Rigidbody::attach(Collider& collider) {
    native_->colliders.push_back(&collider);
    rebuild();
}

void Rigidbody::detach(Collider& collider) {
    std::erase(native_->colliders, &collider);
    collider.native()->body = nullptr;
    rebuild();
}

// Rebuilds the compound shape from the colliders, with the body frame at their centre of mass
// (each collider's share of the mass follows its volume) along their principal axes.
void Rigidbody::rebuild() {
    detail::NativeBody& n = *native_;
    btDiscreteDynamicsWorld& world = world_->native().world;
    if (n.body->isInWorld()) world.removeRigidBody(n.body.get());
    while (n.compound.getNumChildShapes() > 0)
        n.compound.removeChildShapeByIndex(n.compound.getNumChildShapes() - 1);

    const btTransform object = detail::worldPose(transform());
    const btTransform toObject = object.inverse();
    btScalar totalVolume = 0;
    for (Collider* c : n.colliders) {
        const detail::NativeCollider& cn = *c->native();
        n.compound.addChildShape(toObject * detail::worldPose(c->transform()) * cn.offset, cn.shape.get());
        totalVolume += cn.volume;
    }

    btTransform principal = btTransform::getIdentity();
    btVector3 inertia(0.1f, 0.1f, 0.1f);  // a 1 m ball's, while there is no collider
    const int count = n.compound.getNumChildShapes();
    if (count > 0) {
        PooledVector<btScalar> shares;
        for (Collider* c : n.colliders)
            shares.push_back(totalVolume > 0 ? c->native()->volume / totalVolume : btScalar(1) / count);
        n.compound.calculatePrincipalAxisTransform(shares.data(), principal, inertia);
        const btTransform toBody = principal.inverse();
        for (int i = 0; i < count; ++i)
            n.compound.updateChildTransform(i, toBody * n.compound.getChildTransform(i), false);
        n.compound.recalculateLocalAabb();
    }
    n.centreOfMass = principal;
    n.unitInertia = inertia;
    for (int i = 0; i < count; ++i) {
        detail::NativeCollider& cn = *n.colliders[static_cast<std::size_t>(i)]->native();
        cn.body = this;
        cn.inBody = n.compound.getChildTransform(i);
    }

    n.body->setCollisionShape(&n.compound);
    n.body->setCenterOfMassTransform(object * principal);
    applySettingsNow();
    world.addRigidBody(n.body.get());
    n.seenVersion = transform().worldVersion();
}

void Rigidbody::applySettings() {
    if (!native_) return;
    // A collider whose fields were set right after it was added (before a push) rebuilds first,
    // so the push sees the right centre of mass.
    if (std::any_of(native_->colliders.begin(), native_->colliders.end(),
                    [](const Collider* c) { return c->stale(); })) {
        const PooledVector<Collider*> parts(native_->colliders.begin(), native_->colliders.end());
        for (Collider* c : parts)
            c->refresh();
    }
    const detail::NativeBody& n = *native_;
    if (n.applied && n.mass == mass && n.drag == drag && n.angularDrag == angularDrag &&
        n.useGravity == useGravity && n.isKinematic == isKinematic)
        return;
    // The broadphase files kinematic and dynamic bodies apart, so a switch re-adds the body.
    btDiscreteDynamicsWorld& world = world_->native().world;
    const bool readd = n.body->isInWorld() && n.isKinematic != isKinematic;
    if (readd) world.removeRigidBody(n.body.get());
    applySettingsNow();
    if (readd) world.addRigidBody(n.body.get());
}

void Rigidbody::applySettingsNow() {
    detail::NativeBody& n = *native_;
    btRigidBody& b = *n.body;
    const btVector3 zero(0, 0, 0);
    if (isKinematic) {
        b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setMassProps(0, zero);
        b.setLinearVelocity(zero);
        b.setAngularVelocity(zero);
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        const btScalar m = std::max(mass, kLightest);
        b.setMassProps(m, n.unitInertia * m);
        if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
        b.activate(true);
    }
    b.updateInertiaTensor();
    b.setDamping(bulletDamping(drag), bulletDamping(angularDrag));
    if (useGravity) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(world_->native().world.getGravity());
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(zero);
    }
    n.applied = true;
    n.mass = mass;
    n.drag = drag;
    n.angularDrag = angularDrag;
    n.useGravity = useGravity;
    n.isKinematic = isKinematic;
}

void Rigidbody::pullPose() {
    if (!native_) return;
    detail::NativeBody& n = *native_;
    const std::uint64_t version = transform().worldVersion();
    if (version == n.seenVersion) return;
    n.seenVersion = version;
    const btTransform pose = detail::worldPose(transform()) * n.centreOfMass;
    if (isKinematic) {
        // Bullet derives the kinematic body's velocity from the move, so others get pushed.
        n.body->setWorldTransform(pose);
    } else {
        n.body->setCenterOfMassTransform(pose);
        n.body->activate(true);
    }
}

void Rigidbody::pushPose() {
    if (!native_ || isKinematic) return;
    // Asleep and where it was left: writing the same pose would only mark the object moved.
    if (IsSleeping() && transform().worldVersion() == native_->seenVersion) return;
    const btTransform pose = native_->body->getWorldTransform() * native_->centreOfMass.inverse();
    transform().setPositionAndRotation(detail::toVec3(pose.getOrigin()), detail::toQuat(pose.getRotation()));
}

void Rigidbody::rememberPose() {
    // A kinematic body keeps following its object, even when a body above moved it.
    if (!native_ || isKinematic) return;
    native_->seenVersion = transform().worldVersion();
    for (Collider* c : native_->colliders)
        c->rememberPose();
}

Vec3 Rigidbody::velocity() const {
    return native_ ? detail::toVec3(native_->body->getLinearVelocity()) : Vec3(0, 0, 0);
}

void Rigidbody::setVelocity(const Vec3& v) {
    if (!native_) return;
    native_->body->setLinearVelocity(detail::toBt(v));
    native_->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return native_ ? detail::toVec3(native_->body->getAngularVelocity()) : Vec3(0, 0, 0);
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (!native_) return;
    native_->body->setAngularVelocity(detail::toBt(w));
    native_->body->activate(true);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (!native_) return transform().position();
    return detail::toVec3((detail::worldPose(transform()) * native_->centreOfMass).getOrigin());
}

bool Rigidbody::IsSleeping() const {
    return native_ && native_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!native_ || isKinematic) return;
    applySettings();
    btRigidBody& b = *native_->body;
    const btVector3 f = detail::toBt(force);
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            b.applyCentralForce(f / b.getInvMass());
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b.setLinearVelocity(b.getLinearVelocity() + f);
            break;
    }
    b.activate(true);
}

// The push is one fixed step of the force: an impulse of explosionForce × falloff ×
// fixedDeltaTime N·s, given at once. With the wreck's strength 800, a centre about 22 m away and
// a radius of 50 that is ≈ 8.8 N·s, which throws a 1 kg part about 3 m high.
void Rigidbody::AddExplosionForce(float explosionForce, const Vec3& explosionPosition, float explosionRadius,
                                  float upwardsModifier) {
    if (!native_ || isKinematic) return;
    applySettings();
    const Vec3 centre = worldCenterOfMass();
    const float distance = glm::length(centre - explosionPosition);
    float falloff = 1;
    if (explosionRadius > 0) {
        if (distance > explosionRadius) return;
        falloff = 1 - distance / explosionRadius;
    }
    Vec3 direction = centre - (explosionPosition - Vec3(0, upwardsModifier, 0));
    const float length = glm::length(direction);
    direction = length > 1e-6f ? direction / length : Vec3(0, 1, 0);
    const float step = gameObject().runtime().clock().fixedDeltaTime;
    btRigidBody& b = *native_->body;
    b.applyCentralImpulse(detail::toBt(direction * (explosionForce * falloff * step)));
    b.activate(true);
}

}  // namespace sc
