/*
 * Gives a collider its place in the Bullet world and keeps it right as fields, scale and owner
 * change. OnEnable makes the native side, and home picks the nearest live body: the shape joins
 * that body, or becomes a static collision object when there is none. refresh compares the
 * remembered fields, scale and transform versions with the present ones, then does nothing, moves
 * the static object, or runs leaveHome and home again. Bullet holds raw pointers to the shape, so
 * it must leave its Bullet objects before it is rebuilt or freed.
 */
#include "platform/physics3d/Collider.h"

#include <algorithm>
#include <numbers>

#include "platform/core/SceneObject.h"
#include "platform/physics3d/Physics3DWorld.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/physics3d/detail/Native.h"

namespace sc {

namespace {
// m: Bullet keeps a margin around shapes; thinner parts than this are rounded up.
constexpr btScalar kThinnest = 0.001f;
}  // namespace

namespace detail {

btTransform worldPose(const Transform& t) {
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

btTransform shapeWorldPose(const Collider& collider) {
    // The collider must be in the world, since native() is empty otherwise. With a body, the pose
    // is chained from the object to its centre of mass to the shape.
    const NativeCollider& n = *collider.native();
    if (n.body) return worldPose(n.body->transform()) * n.body->native()->centreOfMass * n.inBody;
    return worldPose(collider.transform()) * n.offset;
}

}  // namespace detail

// Defined here, where NativeCollider is complete: the header only declares it, and unique_ptr must
// be able to delete it.
Collider::Collider() = default;
Collider::~Collider() = default;

Rigidbody* Collider::attachedRigidbody() const {
    return native_ ? native_->body : nullptr;
}

void Collider::OnEnable() {
    world_ = &Physics3DWorld::of(gameObject().runtime());
    native_ = std::make_unique<detail::NativeCollider>();
    world_->add(*this);
    home();
}

void Collider::OnDisable() {
    leaveWorld();
}

void Collider::leaveWorld() {
    if (!native_) return;
    leaveHome();
    world_->remove(*this);
    native_.reset();
}

Rigidbody* Collider::findBody() const {
    for (const SceneObject* o = &gameObject(); o; o = o->parent()) {
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            auto* body = dynamic_cast<Rigidbody*>(&o->componentAt(i));
            // Passes over a body that is not in the world or is being destroyed, so the search
            // goes on to the next one up.
            if (body && body->native() && !body->isDestroying()) return body;
        }
    }
    return nullptr;
}

void Collider::home() {
    Rigidbody* body = findBody();
    buildShape(body != nullptr);
    if (body)
        body->attach(*this);
    else
        placeStatic();
    native_->checkedVersion = transform().worldVersion();
}

void Collider::leaveHome() {
    // The built shape stays, so home can use it again when fields, scale and forBody are
    // unchanged, as in a move from one body to another.
    detail::NativeCollider& n = *native_;
    if (n.body) n.body->detach(*this);
    if (n.fixed) {
        world_->native().world.removeCollisionObject(n.fixed.get());
        n.fixed.reset();
    }
}

bool Collider::stale() const {
    if (!native_) return false;
    detail::NativeCollider& n = *native_;
    // Fields come first: changing one does not touch the transform version, so the early exit
    // below would miss it.
    if (n.fields != shapeFields()) return true;
    // A body that joins or leaves re-homes its colliders itself; one marked for destruction
    // hands them on here.
    const std::uint64_t version = transform().worldVersion();
    const bool unhomed = !n.body && !n.fixed;
    if (version == n.checkedVersion && !unhomed && !(n.body && n.body->isDestroying())) return false;
    Rigidbody* body = findBody();
    const bool homed = body ? n.body == body : n.fixed != nullptr;
    if (!homed || n.scale != transform().lossyScale() || n.forBody != (body != nullptr)) return true;
    // Moving alone is not stale; remembering the version spares the next call the walk up the
    // parents.
    n.checkedVersion = version;
    return false;
}

void Collider::rememberPose() {
    if (native_) native_->checkedVersion = transform().worldVersion();
}

void Collider::refresh() {
    if (!native_) return;
    if (stale()) {
        leaveHome();
        home();
        return;
    }
    detail::NativeCollider& n = *native_;
    const std::uint64_t version = transform().worldVersion();
    // seenVersion is kept apart from checkedVersion because stale has already advanced that one
    // for the same move.
    if (n.fixed && version != n.seenVersion) {
        n.fixed->setWorldTransform(detail::worldPose(transform()) * n.offset);
        world_->native().world.updateSingleAabb(n.fixed.get());
        n.seenVersion = version;
    }
}

// The caller has taken the old shape out of every Bullet object that used it.
void Collider::buildShape(bool forBody) {
    detail::NativeCollider& n = *native_;
    const Vec3 scale = transform().lossyScale();
    const ShapeFields fields = shapeFields();
    if (n.built && n.fields == fields && n.scale == scale && n.forBody == forBody) return;

    ColliderShape shape;
    describe(shape, scale, forBody);
    // Freed in order of use: the shape points at the mesh, and the mesh at the two arrays.
    n.shape.reset();
    n.mesh.reset();
    n.vertices.clear();
    n.triangles.clear();
    n.offset = btTransform(btQuaternion::getIdentity(), detail::toBt(shape.center));
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            // A box of size (2, 0, 2) at scale 1 gets half extents (1, 0.001, 1), and so a volume
            // of 0.008 rather than 0.
            const btVector3 half = detail::toBt(glm::max(glm::abs(shape.halfExtents), Vec3(kThinnest)));
            n.shape = std::make_unique<btBoxShape>(half);
            n.volume = 8 * half.x() * half.y() * half.z();
            break;
        }
        case ColliderShape::Kind::Sphere: {
            const btScalar r = std::max(std::abs(shape.radius), kThinnest);
            n.shape = std::make_unique<btSphereShape>(r);
            n.volume = 4.0f / 3.0f * std::numbers::pi_v<btScalar> * r * r * r;
            break;
        }
        case ColliderShape::Kind::ConvexHull: {
            auto hull = std::make_unique<btConvexHullShape>();
            for (const Vec3& p : shape.points)
                hull->addPoint(detail::toBt(p), false);
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            btVector3 lo, hi;
            hull->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 extent = hi - lo;
            // This is the volume of the bounding box, margin included, so an upper bound: a
            // tetrahedron filling 1/6 of its box counts as the whole box.
            n.volume = extent.x() * extent.y() * extent.z();
            n.shape = std::move(hull);
            break;
        }
        case ColliderShape::Kind::TriangleMesh: {
            for (const Vec3& p : shape.points) {
                n.vertices.push_back(p.x);
                n.vertices.push_back(p.y);
                n.vertices.push_back(p.z);
            }
            for (std::uint32_t i : shape.indices)
                n.triangles.push_back(static_cast<int>(i));
            // Bullet keeps these pointers instead of copying the data, so neither array may be
            // resized while the shape lives.
            n.mesh = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(n.triangles.size() / 3), n.triangles.data(),
                3 * static_cast<int>(sizeof(int)), static_cast<int>(shape.points.size()), n.vertices.data(),
                3 * static_cast<int>(sizeof(btScalar)));
            n.shape = std::make_unique<btBvhTriangleMeshShape>(n.mesh.get(), true);
            n.volume = 0;
            break;
        }
    }
    n.shape->setUserPointer(this);
    n.built = true;
    n.fields = fields;
    n.scale = scale;
    n.forBody = forBody;
}

void Collider::placeStatic() {
    detail::NativeCollider& n = *native_;
    n.fixed = std::make_unique<btCollisionObject>();
    n.fixed->setCollisionShape(n.shape.get());
    n.fixed->setWorldTransform(detail::worldPose(transform()) * n.offset);
    n.fixed->setUserPointer(this);
    // The mask is everything but other static objects, so two static colliders are not paired.
    world_->native().world.addCollisionObject(n.fixed.get(), btBroadphaseProxy::StaticFilter,
                                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // As Bullet does for its own static bodies: the step then leaves its bounds alone.
    n.fixed->setActivationState(ISLAND_SLEEPING);
    n.seenVersion = transform().worldVersion();
}

}  // namespace sc
