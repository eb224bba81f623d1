#include "platform/physics2d/Physics2DWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics2d/Collision2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/WheelJoint2D.h"

namespace sc {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;
// Shapes smaller than this (units²) would make the engine fall back to a default box.
constexpr float kSmallestPolygonArea = 1e-5f;
// A pose or scale change below this (units or degrees) does not rebuild a collider's shapes.
constexpr float kPlacementTolerance = 1e-5f;

Collider2D* colliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

b2Vec2 toEngine(Vec2 v) {
    return {v.x, v.y};
}
Vec2 fromEngine(const b2Vec2& v) {
    return {v.x, v.y};
}

// An object's place in the plane: world (x, y) and z angle in degrees.
struct Pose {
    Vec2 position;
    float angle;
};

Pose poseOf(const Transform& t) {
    const Vec3 p = t.position();
    return {{p.x, p.y}, zDegrees(t.rotation())};
}

bool finite(const Pose& pose) {
    return std::isfinite(pose.position.x) && std::isfinite(pose.position.y) && std::isfinite(pose.angle);
}

// The engine asserts on a pose beyond float range (an object under a parent scaled by 1e30); such
// an object is placed at the origin for the engine and the log says so.
Pose enginePose(const Pose& pose, const SceneObject& object) {
    if (finite(pose)) return pose;
    log::error("2D physics: " + object.path() +
               " is placed beyond the range of numbers; its shapes sit at the origin");
    return {{0, 0}, 0};
}

Vec2 rotate(Vec2 v, float degrees) {
    const float c = std::cos(degrees * kRadiansPerDegree);
    const float s = std::sin(degrees * kRadiansPerDegree);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// `child` seen from `frame`.
Pose relative(const Pose& frame, const Pose& child) {
    return {rotate(child.position - frame.position, -frame.angle), child.angle - frame.angle};
}

// The same rotation turned about world z to `degrees`, keeping any tilt about x and y.
Quat withZ(const Quat& q, float degrees) {
    if (std::abs(q.x) < 1e-6f && std::abs(q.y) < 1e-6f) return quatFromZ(degrees);
    return quatFromZ(degrees - zDegrees(q)) * q;
}

int depthOf(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* p = object.parent(); p; p = p->parent())
        ++depth;
    return depth;
}

bool near(Vec2 a, Vec2 b) {
    return std::abs(a.x - b.x) <= kPlacementTolerance && std::abs(a.y - b.y) <= kPlacementTolerance;
}

Vec2 planarScale(const Transform& t) {
    const Vec3 s = t.lossyScale();
    return {s.x, s.y};
}

// The engine welds corners closer than half a slop and needs a real area; anything less it
// would silently replace by a unit box.
bool usablePolygon(const b2Vec2* v, int count) {
    std::array<b2Vec2, b2_maxPolygonVertices> unique;
    int n = 0;
    const float weld = 0.25f * b2_linearSlop * b2_linearSlop;
    for (int i = 0; i < count; ++i) {
        bool fresh = true;
        for (int j = 0; j < n && fresh; ++j)
            fresh = b2DistanceSquared(v[i], unique[static_cast<std::size_t>(j)]) >= weld;
        if (fresh) unique[static_cast<std::size_t>(n++)] = v[i];
    }
    if (n < 3) return false;
    float twiceArea = 0;
    for (int i = 0; i < n; ++i)
        twiceArea +=
            b2Cross(unique[static_cast<std::size_t>(i)], unique[static_cast<std::size_t>((i + 1) % n)]);
    return std::abs(twiceArea) * 0.5f > kSmallestPolygonArea;
}

// Wakes what rests on a static or kinematic body that was just moved by hand.
void wakeTouching(b2Body* body) {
    if (body->GetType() == b2_dynamicBody) {
        body->SetAwake(true);
        return;
    }
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        e->other->SetAwake(true);
}

// A contact that began during the step, waiting to be handed out after it.
struct PendingContact {
    Ref<Collider2D> a, b;
    std::uint32_t epochA = 0, epochB = 0;
    bool trigger = false;
    int pointCount = 0;
    std::array<Vec2, 2> points{};
    std::array<float, 2> separations{};
    Vec2 normal{0, 0};                      // from a towards b
    Vec2 velocityA{0, 0}, velocityB{0, 0};  // at the first contact point
};

}  // namespace

struct Physics2DWorld::Impl : b2ContactListener, b2ContactFilter, b2DestructionListener {
    Impl(Physics2DWorld& owner_, b2Vec2 gravity) : owner(owner_), world(gravity) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        world.SetDestructionListener(this);
        contacts.reserve(64);
        touching.reserve(64);
    }

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* a = colliderOf(fa);
        Collider2D* b = colliderOf(fb);
        if (!a || !b) return;
        // Another piece of the same two colliders already touches: one collision, told once.
        if (++touchingPieces(*a, *b) > 1) return;
        PendingContact p;
        p.a = a;
        p.b = b;
        p.epochA = owner.epochOf(*a);
        p.epochB = owner.epochOf(*b);
        p.trigger = fa->IsSensor() || fb->IsSensor();
        b2Body* ba = fa->GetBody();
        b2Body* bb = fb->GetBody();
        b2Vec2 at = 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
        if (!p.trigger) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            p.pointCount = std::min(contact->GetManifold()->pointCount, 2);
            p.normal = fromEngine(manifold.normal);
            for (int i = 0; i < p.pointCount; ++i) {
                p.points[static_cast<std::size_t>(i)] = fromEngine(manifold.points[i]);
                p.separations[static_cast<std::size_t>(i)] = manifold.separations[i];
            }
            if (p.pointCount > 0) at = manifold.points[0];
        }
        p.velocityA = fromEngine(ba->GetLinearVelocityFromWorldPoint(at));
        p.velocityB = fromEngine(bb->GetLinearVelocityFromWorldPoint(at));
        contacts.push_back(p);
    }

    // Every begin is matched by an end, also when a fixture or body goes while touching.
    void EndContact(b2Contact* contact) override {
        Collider2D* a = colliderOf(contact->GetFixtureA());
        Collider2D* b = colliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        const auto pair = std::minmax(a->serial_, b->serial_);
        for (std::size_t i = 0; i < touching.size(); ++i) {
            if (touching[i].first != pair.first || touching[i].second != pair.second) continue;
            if (--touching[i].pieces == 0) {
                touching[i] = touching.back();
                touching.pop_back();
            }
            return;
        }
    }

    // The count of touching piece pairs of two colliders, 0 when new.
    int& touchingPieces(const Collider2D& a, const Collider2D& b) {
        const auto pair = std::minmax(a.serial_, b.serial_);
        for (TouchingPair& t : touching) {
            if (t.first == pair.first && t.second == pair.second) return t.pieces;
        }
        touching.push_back({pair.first, pair.second, 0});
        return touching.back().pieces;
    }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider2D* a = colliderOf(fa);
        const Collider2D* b = colliderOf(fb);
        if (!a || !b) return true;
        return owner.runtime_.project().layersCollide(a->gameObject().layer(), b->gameObject().layer());
    }

    // Only joints go implicitly (with a body); fixtures are always taken off by hand first.
    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<WheelJoint2D*>(joint->GetUserData().pointer)) owner.jointLost(*j);
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider2D* c = colliderOf(fixture)) owner.fixtureLost(*c, fixture);
    }

    Physics2DWorld& owner;
    std::vector<PendingContact> contacts;
    // Colliders (by serial, lower first) whose pieces touch, and how many piece pairs do.
    struct TouchingPair {
        std::uint64_t first, second;
        int pieces;
    };
    std::vector<TouchingPair> touching;
    b2World world;  // declared last: it goes first, before the listeners it points at
};

template <class T>
void Physics2DWorld::enlist(std::vector<T*>& list, T& item) {
    if (item.slot_ >= 0) return;
    item.slot_ = static_cast<int>(list.size());
    list.push_back(&item);
}

template <class T>
void Physics2DWorld::delist(std::vector<T*>& list, T& item) {
    if (item.slot_ < 0) return;
    T* last = list.back();
    list[static_cast<std::size_t>(item.slot_)] = last;
    last->slot_ = item.slot_;
    list.pop_back();
    item.slot_ = -1;
}

Physics2DWorld::Physics2DWorld(Runtime& runtime) : runtime_(runtime) {
    const ProjectSettings& project = runtime.project();
    Vec2 gravity(0, -9.81f);
    const std::vector<float> g = project.getFloatList("physics2d.gravity");
    if (g.size() == 2)
        gravity = {g[0], g[1]};
    else if (!g.empty())
        log::error("physics2d.gravity must be two numbers [x, y]; using [0, -9.81]");
    impl_ = std::make_unique<Impl>(*this, toEngine(gravity));
    queriesHitTriggers_ = project.getBool("physics2d.queriesHitTriggers", false);
    queriesStartInColliders_ = project.getBool("physics2d.queriesStartInColliders", true);
    pieces_.reserve(16);
    writeOrder_.reserve(32);
    queryHits_.reserve(32);
}

Physics2DWorld::~Physics2DWorld() {
    // Components that outlive the world forget their engine handles.
    for (Rigidbody2D* b : bodies_) {
        b->body_ = nullptr;
        b->world_ = nullptr;
        b->slot_ = -1;
    }
    for (Collider2D* c : colliders_) {
        c->fixtures_.clear();
        c->ownBody_ = nullptr;
        c->body_ = nullptr;
        c->world_ = nullptr;
        c->slot_ = -1;
        ++c->epoch_;
    }
    for (WheelJoint2D* j : joints_) {
        j->joint_ = nullptr;
        j->world_ = nullptr;
        j->slot_ = -1;
    }
}

Physics2DWorld& Physics2DWorld::of(Runtime& runtime) {
    if (auto* world = runtime.subsystem<Physics2DWorld>()) return *world;
    return runtime.addSubsystem<Physics2DWorld>(runtime);
}

b2World& Physics2DWorld::engine() {
    return impl_->world;
}

Vec2 Physics2DWorld::gravity() const {
    return fromEngine(impl_->world.GetGravity());
}
void Physics2DWorld::setGravity(Vec2 gravity) {
    impl_->world.SetGravity(toEngine(gravity));
}

int Physics2DWorld::engineBodyCount() const {
    return impl_->world.GetBodyCount();
}
int Physics2DWorld::engineJointCount() const {
    return impl_->world.GetJointCount();
}
int Physics2DWorld::engineContactCount() const {
    return impl_->world.GetContactCount();
}

std::uint32_t Physics2DWorld::epochOf(const Collider2D& collider) {
    return collider.epoch_;
}

void Physics2DWorld::jointLost(WheelJoint2D& joint) {
    joint.joint_ = nullptr;
}

void Physics2DWorld::fixtureLost(Collider2D& collider, b2Fixture* fixture) {
    std::erase(collider.fixtures_, fixture);
}

// --- bodies ---------------------------------------------------------------------------------

void Physics2DWorld::addBody(Rigidbody2D& body) {
    if (body.body_) return;
    body.world_ = this;
    body.body_ = body.createBody(*this);
    if (!body.serial_) body.serial_ = nextSerial();
    enlist(bodies_, body);
    body.seenVersion_ = body.transform().worldVersion();
    body.refreshMass();
    // Colliders below that sat on a body of their own (or one further up) move onto this one.
    colliderScratch_.clear();
    body.gameObject().GetComponentsInChildren(colliderScratch_);
    for (Collider2D* c : colliderScratch_) {
        if (c->slot_ >= 0 && c->body_ != &body && c->GetComponentInParent<Rigidbody2D>() == &body)
            rebuildCollider(*c);
    }
    // Joints waiting for this body connect now, so a loaded scene is joined before its first step.
    for (WheelJoint2D* j : joints_) {
        if (!j->joint_) j->tryConnect();
    }
}

void Physics2DWorld::removeBody(Rigidbody2D& body) {
    b2Body* engineBody = body.body_;
    delist(bodies_, body);
    if (!engineBody) return;
    colliderScratch_.clear();
    for (b2Fixture* f = engineBody->GetFixtureList(); f; f = f->GetNext()) {
        Collider2D* c = colliderOf(f);
        if (c && std::find(colliderScratch_.begin(), colliderScratch_.end(), c) == colliderScratch_.end())
            colliderScratch_.push_back(c);
    }
    for (Collider2D* c : colliderScratch_) {
        c->fixtures_.clear();
        c->body_ = nullptr;
        ++c->epoch_;
    }
    body.body_ = nullptr;
    // Takes its fixtures and joints with it; the joints say goodbye.
    engine().DestroyBody(engineBody);
    for (Collider2D* c : colliderScratch_) {
        if (!c->isDestroying() && c->slot_ >= 0) buildShapes(*c);
    }
}

void Physics2DWorld::teleport(Rigidbody2D& body) {
    const Pose pose = poseOf(body.transform());
    body.body_->SetTransform(toEngine(pose.position), pose.angle * kRadiansPerDegree);
    wakeTouching(body.body_);
    body.seenVersion_ = body.transform().worldVersion();
}

// --- colliders ------------------------------------------------------------------------------

void Physics2DWorld::attachCollider(Collider2D& collider) {
    collider.world_ = this;
    if (!collider.serial_) collider.serial_ = nextSerial();
    enlist(colliders_, collider);
    if (collider.fixtures_.empty() && !collider.ownBody_) buildShapes(collider);
}

void Physics2DWorld::detachCollider(Collider2D& collider) {
    dropShapes(collider);
    delist(colliders_, collider);
}

void Physics2DWorld::rebuildCollider(Collider2D& collider) {
    dropShapes(collider);
    buildShapes(collider);
}

void Physics2DWorld::buildShapes(Collider2D& c) {
    Rigidbody2D* rb = c.GetComponentInParent<Rigidbody2D>();
    if (rb && !rb->body_) rb = nullptr;
    const Transform& t = c.transform();
    const Pose pose = poseOf(t);
    b2Body* body = nullptr;
    if (rb) {
        const Pose placed = relative(poseOf(rb->transform()), pose);
        c.placedAt_ = placed.position;
        c.placedAngle_ = placed.angle;
        body = rb->body_;
    } else {
        const Pose placed = enginePose(pose, c.gameObject());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = toEngine(placed.position);
        def.angle = placed.angle * kRadiansPerDegree;
        c.ownBody_ = engine().CreateBody(&def);
        c.placedAt_ = {0, 0};
        c.placedAngle_ = 0;
        body = c.ownBody_;
    }
    c.body_ = rb;
    c.placedScale_ = planarScale(t);
    c.seenVersion_ = t.worldVersion();

    const Vec2 scale = c.placedScale_;
    const float at = c.placedAngle_;
    const Vec2 shift = c.placedAt_;
    auto place = [&](Vec2 p) { return toEngine(rotate(p * scale, at) + shift); };

    b2FixtureDef def;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.density = 0;  // the body's mass is set by hand (Rigidbody2D::refreshMass)
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);

    pieces_.clear();
    c.collectPieces(pieces_);
    for (const Collider2D::Piece& piece : pieces_) {
        switch (piece.kind) {
            case Collider2D::Piece::Kind::Circle: {
                b2CircleShape shape;
                shape.m_p = place(piece.points[0]);
                shape.m_radius = piece.radius * std::max(std::abs(scale.x), std::abs(scale.y));
                if (!(shape.m_radius > 0)) continue;
                def.shape = &shape;
                c.fixtures_.push_back(body->CreateFixture(&def));
                break;
            }
            case Collider2D::Piece::Kind::Polygon: {
                std::array<b2Vec2, b2_maxPolygonVertices> v;
                const int n = std::min(piece.count, static_cast<int>(b2_maxPolygonVertices));
                for (int i = 0; i < n; ++i)
                    v[static_cast<std::size_t>(i)] = place(piece.points[static_cast<std::size_t>(i)]);
                if (!usablePolygon(v.data(), n)) continue;
                b2PolygonShape shape;
                shape.Set(v.data(), n);
                def.shape = &shape;
                c.fixtures_.push_back(body->CreateFixture(&def));
                break;
            }
            case Collider2D::Piece::Kind::Segment: {
                const b2Vec2 a = place(piece.points[0]);
                const b2Vec2 b = place(piece.points[1]);
                if (b2Distance(a, b) < b2_linearSlop) continue;
                b2EdgeShape shape;
                shape.SetTwoSided(a, b);
                def.shape = &shape;
                c.fixtures_.push_back(body->CreateFixture(&def));
                break;
            }
        }
    }
    if (rb) rb->refreshMass();
}

void Physics2DWorld::dropShapes(Collider2D& c) {
    Rigidbody2D* rb = c.body_;
    if (c.ownBody_) {
        c.fixtures_.clear();
        engine().DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    } else if (rb && rb->body_) {
        for (b2Fixture* f : c.fixtures_)
            rb->body_->DestroyFixture(f);
        c.fixtures_.clear();
    }
    c.body_ = nullptr;
    ++c.epoch_;
    if (rb && rb->body_) rb->refreshMass();
}

void Physics2DWorld::placeStatic(b2Body* body, const Collider2D& collider) {
    const Pose pose = poseOf(collider.transform());
    body->SetTransform(toEngine(pose.position), pose.angle * kRadiansPerDegree);
    wakeTouching(body);
}

// --- joints ---------------------------------------------------------------------------------

void Physics2DWorld::addJoint(WheelJoint2D& joint) {
    joint.world_ = this;
    enlist(joints_, joint);
    if (!joint.joint_) joint.tryConnect();
}

void Physics2DWorld::removeJoint(WheelJoint2D& joint) {
    joint.disconnect();
    delist(joints_, joint);
}

// --- the step -------------------------------------------------------------------------------

void Physics2DWorld::physicsStep(Runtime&, float dt) {
    removeDestroyed();
    syncIn(dt);
    impl_->contacts.clear();
    engineTime_.time([&] { impl_->world.Step(dt, kVelocityIterations, kPositionIterations); });
    finishMoves();
    writeBack();
    dispatchContacts();
}

// Parts destroyed since the last step leave the simulation now rather than when destroys flush,
// so nothing collides with a body that is already gone for the game.
void Physics2DWorld::removeDestroyed() {
    for (std::size_t i = joints_.size(); i-- > 0;) {
        if (joints_[i]->isDestroying()) removeJoint(*joints_[i]);
    }
    for (std::size_t i = colliders_.size(); i-- > 0;) {
        if (colliders_[i]->isDestroying()) detachCollider(*colliders_[i]);
    }
    for (std::size_t i = bodies_.size(); i-- > 0;) {
        if (bodies_[i]->isDestroying()) removeBody(*bodies_[i]);
    }
}

void Physics2DWorld::syncIn(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body->IsEnabled()) continue;
        if (rb->transform().worldVersion() != rb->seenVersion_) teleport(*rb);
        if (!rb->moving_ && !rb->turning_) continue;
        const b2Vec2 target = rb->moving_ ? toEngine(rb->moveTarget_) : body->GetPosition();
        const float angle = rb->turning_ ? rb->turnTarget_ * kRadiansPerDegree : body->GetAngle();
        const b2Vec2 travel = target - body->GetPosition();
        if (body->GetType() == b2_kinematicBody && travel.Length() < 0.99f * b2_maxTranslation) {
            // Travel through the step so the kinematic body pushes what is in its way.
            rb->heldVelocity_ = fromEngine(body->GetLinearVelocity());
            rb->heldAngularVelocity_ = body->GetAngularVelocity();
            body->SetLinearVelocity((1.0f / dt) * travel);
            body->SetAngularVelocity((angle - body->GetAngle()) / dt);
            body->SetAwake(true);
            rb->inFlight_ = true;
        } else {
            body->SetTransform(target, angle);
            wakeTouching(body);
        }
        rb->moving_ = rb->turning_ = false;
    }
    for (Collider2D* c : colliders_) {
        const std::uint64_t version = c->transform().worldVersion();
        if (version == c->seenVersion_) continue;
        c->seenVersion_ = version;
        // A body on the collider's own object stays its owner whatever moves above it.
        const bool ownObject = c->body_ && &c->body_->gameObject() == &c->gameObject();
        Rigidbody2D* owner = ownObject ? c->body_ : c->GetComponentInParent<Rigidbody2D>();
        if (owner && !owner->body_) owner = nullptr;
        if (owner != c->body_ || !near(planarScale(c->transform()), c->placedScale_)) {
            rebuildCollider(*c);
        } else if (c->ownBody_) {
            placeStatic(c->ownBody_, *c);
        } else if (owner && &owner->gameObject() != &c->gameObject()) {
            const Pose placed = relative(poseOf(owner->transform()), poseOf(c->transform()));
            if (!near(placed.position, c->placedAt_) ||
                std::abs(placed.angle - c->placedAngle_) > kPlacementTolerance)
                rebuildCollider(*c);
        }
    }
    for (WheelJoint2D* j : joints_) {
        if (!j->joint_) j->tryConnect();
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->asleepBefore_ = !rb->body_->IsAwake();
        rb->velocityBeforeStep_ = fromEngine(rb->body_->GetLinearVelocity());
    }
}

void Physics2DWorld::finishMoves() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->inFlight_) continue;
        rb->body_->SetLinearVelocity(toEngine(rb->heldVelocity_));
        rb->body_->SetAngularVelocity(rb->heldAngularVelocity_);
        rb->inFlight_ = false;
    }
}

void Physics2DWorld::writeBack() {
    writeOrder_.clear();
    for (Rigidbody2D* rb : bodies_) {
        const b2Body* body = rb->body_;
        if (!body->IsEnabled()) continue;
        // Children come along even asleep: a parent written this step may have moved them.
        const bool child = rb->gameObject().parent() != nullptr;
        const bool moves = body->GetType() != b2_staticBody && body->IsAwake();
        if (moves || child) writeOrder_.push_back({depthOf(rb->gameObject()), rb->serial_, rb});
    }
    // Parents first: writing a parent moves its children, which then take their own pose.
    std::sort(writeOrder_.begin(), writeOrder_.end(), [](const WriteOrder& a, const WriteOrder& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.serial < b.serial;
    });
    for (const WriteOrder& w : writeOrder_) {
        Rigidbody2D& rb = *w.body;
        const b2Body* body = rb.body_;
        Transform& t = rb.transform();
        // A kinematic or static body whose parent was just written follows the parent.
        if (body->GetType() != b2_dynamicBody && t.worldVersion() != rb.seenVersion_) {
            teleport(rb);
            continue;
        }
        if (body->GetType() == b2_staticBody) continue;
        // Slept through the step and its parent was not written: its object is where it was left.
        if (rb.asleepBefore_ && !body->IsAwake() && t.worldVersion() == rb.seenVersion_) continue;
        const Vec3 now = t.position();
        const Quat turn = t.rotation();
        // An object beyond float range (its body placed at the origin) cannot take a pose back.
        if (!std::isfinite(now.x) || !std::isfinite(now.y) || !std::isfinite(turn.w) ||
            !std::isfinite(turn.x) || !std::isfinite(turn.y) || !std::isfinite(turn.z))
            continue;
        const b2Vec2 p = body->GetPosition();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(body->GetAngle())) {
            stopRunaway(rb);
            continue;
        }
        t.setPositionAndRotation(Vec3(p.x, p.y, now.z), withZ(turn, body->GetAngle() / kRadiansPerDegree));
    }
    // What the bodies wrote is not a teleport. Only the written objects and what is below them
    // moved; a static collider is never below a body.
    for (const WriteOrder& w : writeOrder_)
        w.body->seenVersion_ = w.body->transform().worldVersion();
    for (Collider2D* c : colliders_) {
        if (!c->ownBody_) c->seenVersion_ = c->transform().worldVersion();
    }
}

// Forces beyond float range (a mass of 1e38 under gravity, a shape scaled to 1e30) leave the
// engine with an infinite or NaN pose. The object keeps its last pose and the body stops there.
void Physics2DWorld::stopRunaway(Rigidbody2D& rb) {
    if (!rb.ranAway_)
        log::error("2D physics: " + rb.gameObject().path() +
                   " left the range of numbers; stopped it where it was");
    rb.ranAway_ = true;
    b2Body* body = rb.body_;
    body->SetLinearVelocity({0, 0});
    body->SetAngularVelocity(0);
    const Pose pose = enginePose(poseOf(rb.transform()), rb.gameObject());
    body->SetTransform(toEngine(pose.position), pose.angle * kRadiansPerDegree);
}

void Physics2DWorld::dispatchContacts() {
    std::vector<PendingContact>& pending = impl_->contacts;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const PendingContact p = pending[i];
        // A side whose collider went (destroyed, switched off, rebuilt) since the step ends
        // the contact for both.
        auto alive = [&p]() {
            const Collider2D* a = p.a.get();
            const Collider2D* b = p.b.get();
            return a && b && !a->isDestroying() && !b->isDestroying() && a->epoch_ == p.epochA &&
                   b->epoch_ == p.epochB;
        };
        for (int side = 0; side < 2; ++side) {
            if (!alive()) break;
            const bool first = side == 0;
            const Ref<Collider2D>& self = first ? p.a : p.b;
            Collider2D* other = (first ? p.b : p.a).get();
            Collision2D collision;
            collision.collider = other;
            collision.otherCollider = self.get();
            collision.rigidbody = other->attachedRigidbody();
            collision.otherRigidbody = self->attachedRigidbody();
            collision.relativeVelocity = first ? p.velocityB - p.velocityA : p.velocityA - p.velocityB;
            collision.contactCount = p.pointCount;
            for (int k = 0; k < p.pointCount; ++k) {
                const auto at = static_cast<std::size_t>(k);
                collision.contacts[at] = {p.points[at], first ? -p.normal : p.normal, p.separations[at]};
            }
            const Ref<Rigidbody2D> body(self->attachedRigidbody());
            const bool bodyElsewhere = body && &body->gameObject() != &self->gameObject();
            auto send = [&](auto objectNow) {
                for (std::size_t k = 0;; ++k) {
                    if (!alive()) return;
                    SceneObject* object = objectNow();
                    if (!object || k >= object->componentCount()) return;
                    Component& target = object->componentAt(k);
                    if (!target.isActiveAndEnabled()) continue;
                    if (p.trigger)
                        target.OnTriggerEnter2D(*other);
                    else
                        target.OnCollisionEnter2D(collision);
                }
            };
            send([&]() -> SceneObject* { return self ? &self->gameObject() : nullptr; });
            if (bodyElsewhere) send([&]() -> SceneObject* { return body ? &body->gameObject() : nullptr; });
        }
    }
    pending.clear();
}

}  // namespace sc
