#include "platform/physics3d/Physics3DWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/physics3d/BulletPool.h"
#include "platform/physics3d/Collider.h"
#include "platform/physics3d/Physics.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/physics3d/detail/Native.h"

namespace sc {

namespace {

// m: rays longer than this are cut (Bullet needs an end point).
constexpr float kLongestRay = 1e5f;

// Closest point of triangle abc to p (Ericson, Real-Time Collision Detection, 5.1.5).
btVector3 closestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const btScalar denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

struct TriangleProbe : btTriangleCallback {
    btVector3 centre;
    btScalar radius2 = 0;
    bool met = false;
    void processTriangle(btVector3* t, int, int) override {
        if (!met && closestOnTriangle(centre, t[0], t[1], t[2]).distance2(centre) <= radius2) met = true;
    }
};

bool convexMeetsSphere(const btConvexShape& shape, const btTransform& pose, const btVector3& centre,
                       btScalar radius) {
    btSphereShape probe(radius);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector gjk(&probe, &shape, &simplex, &depth);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = btTransform(btQuaternion::getIdentity(), centre);
    input.m_transformB = pose;
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    // GJK gives up only when the two are deep inside each other.
    return !result.m_hasResult || result.m_distance <= 0;
}

bool shapeMeetsSphere(const btCollisionShape& shape, const btTransform& pose, const btVector3& centre,
                      btScalar radius) {
    btVector3 lo, hi;
    shape.getAabb(pose, lo, hi);
    btVector3 nearest = centre;
    nearest.setMax(lo);
    nearest.setMin(hi);
    if (nearest.distance2(centre) > radius * radius) return false;

    const btVector3 local = pose.invXform(centre);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            btVector3 inside = local;
            inside.setMax(-half);
            inside.setMin(half);
            return inside.distance2(local) <= radius * radius;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar reach = static_cast<const btSphereShape&>(shape).getRadius() + radius;
            return local.length2() <= reach * reach;
        }
        default:
            break;
    }
    if (shape.isConcave()) {
        TriangleProbe probe;
        probe.centre = local;
        probe.radius2 = radius * radius;
        const btVector3 reach(radius, radius, radius);
        static_cast<const btConcaveShape&>(shape).processAllTriangles(&probe, local - reach, local + reach);
        return probe.met;
    }
    return convexMeetsSphere(static_cast<const btConvexShape&>(shape), pose, centre, radius);
}

// A collider that queries can see: in the world, homed, and not on its way out.
bool queryable(const Collider& c, LayerMask mask) {
    const detail::NativeCollider* n = c.native();
    return n && (n->body || n->fixed) && !c.isDestroying() && mask.contains(c.gameObject().layer());
}

// Bullet's memory comes from the pool from the very first block of the first world: a block
// the heap gave Bullet before would later be handed to the pool.
std::unique_ptr<detail::NativeWorld> makeNativeWorld() {
    BulletPool::install();
    return std::make_unique<detail::NativeWorld>();
}

int depthOf(const SceneObject& o) {
    int depth = 0;
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        ++depth;
    return depth;
}

}  // namespace

Physics3DWorld::Physics3DWorld() : native_(makeNativeWorld()) {
    native_->world.setGravity(btVector3(0, -9.81f, 0));
}

Physics3DWorld::~Physics3DWorld() {
    // The runtime destroys its objects before its modules, so this finds nothing in a normal run.
    while (!bodies_.empty())
        bodies_.back()->leaveWorld();
    while (!colliders_.empty())
        colliders_.back()->leaveWorld();
}

Physics3DWorld& Physics3DWorld::of(Runtime& runtime) {
    if (auto* world = runtime.subsystem<Physics3DWorld>()) return *world;
    return runtime.addSubsystem<Physics3DWorld>();
}

Vec3 Physics3DWorld::gravity() const {
    return detail::toVec3(native_->world.getGravity());
}

void Physics3DWorld::setGravity(const Vec3& g) {
    native_->world.setGravity(detail::toBt(g));  // also hands it to every body that uses gravity
}

void Physics3DWorld::remove(Rigidbody& body) {
    std::erase(bodies_, &body);
}

void Physics3DWorld::remove(Collider& collider) {
    std::erase(colliders_, &collider);
}

void Physics3DWorld::physicsStep(Runtime&, float dt) {
    leaveDestroying();
    refreshColliders();
    for (Rigidbody* b : bodies_) {
        b->applySettings();
        b->pullPose();
    }
    if (dt > 0) engineTime_.time([&] { native_->world.stepSimulation(dt, 1, dt); });
    writeBack();
}

// Components marked for destruction leave now, not when the destroys are flushed after the step.
void Physics3DWorld::leaveDestroying() {
    for (std::size_t i = bodies_.size(); i-- > 0;) {
        if (bodies_[i]->isDestroying()) bodies_[i]->leaveWorld();
    }
    for (std::size_t i = colliders_.size(); i-- > 0;) {
        if (colliders_[i]->isDestroying()) colliders_[i]->leaveWorld();
    }
}

void Physics3DWorld::refreshColliders() {
    for (Collider* c : colliders_)
        c->refresh();
}

// Parents before children: a body's object may sit below another body's object, and writing the
// parent afterwards would drag the child away from where its own body put it.
// A sleeping body at the top of the tree has not moved since its last write and is left out.
void Physics3DWorld::writeBack() {
    writeOrder_.clear();
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        const Rigidbody& b = *bodies_[i];
        if (b.isKinematic || (b.IsSleeping() && !b.gameObject().parent())) continue;
        writeOrder_.push_back({depthOf(b.gameObject()), i});
    }
    std::sort(writeOrder_.begin(), writeOrder_.end(), [](const Ordered& a, const Ordered& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.index < b.index;
    });
    for (const Ordered& o : writeOrder_)
        bodies_[o.index]->pushPose();
    // Every collider was refreshed at the start of the step, so the writes moved nothing home.
    for (const Ordered& o : writeOrder_)
        bodies_[o.index]->rememberPose();
}

void Physics3DWorld::OverlapSphere(const Vec3& centre, float radius, LayerMask mask,
                                   std::vector<Collider*>& out) {
    out.clear();
    refreshColliders();
    const btVector3 c = detail::toBt(centre);
    const btScalar r = std::max(radius, 0.0f);
    for (Collider* collider : colliders_) {
        if (!queryable(*collider, mask)) continue;
        if (shapeMeetsSphere(*collider->native()->shape, detail::shapeWorldPose(*collider), c, r))
            out.push_back(collider);
    }
}

bool Physics3DWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                             LayerMask mask) {
    refreshColliders();
    const float length = glm::length(direction);
    if (length < 1e-6f || !(maxDistance > 0)) return false;
    const float reach = std::min(maxDistance, kLongestRay);
    const btVector3 from = detail::toBt(origin);
    const btVector3 to = detail::toBt(origin + direction / length * reach);
    const btTransform fromPose(btQuaternion::getIdentity(), from);
    const btTransform toPose(btQuaternion::getIdentity(), to);
    bool found = false;
    btScalar nearest = 1;
    for (Collider* collider : colliders_) {
        if (!queryable(*collider, mask)) continue;
        const detail::NativeCollider& n = *collider->native();
        btCollisionObject* object = n.body ? n.body->native()->body.get() : n.fixed.get();
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        btCollisionWorld::rayTestSingle(fromPose, toPose, object, n.shape.get(),
                                        detail::shapeWorldPose(*collider), result);
        if (!result.hasHit() || result.m_closestHitFraction >= nearest) continue;
        found = true;
        nearest = result.m_closestHitFraction;
        hit.collider = collider;
        hit.point = detail::toVec3(result.m_hitPointWorld);
        hit.normal = detail::toVec3(result.m_hitNormalWorld.normalized());
        hit.distance = nearest * reach;
    }
    return found;
}

}  // namespace sc
