#pragma once
// The 2D physics module: owns the Box2D world of one runtime. Each fixed step it
//   1. moves into the engine every body, static collider and kinematic child whose object was
//      written since the last step (teleports, parents that moved),
//   2. steps the engine (0.02 s, 8 velocity and 3 position iterations),
//   3. writes moving bodies back to their objects (x, y, z rotation; z position is kept),
//   4. then hands the contacts that began during the step to the components: OnCollisionEnter2D,
//      or OnTriggerEnter2D when either side is a trigger, on the collider's object and on its
//      body's object, for both sides; once per pair of colliders however many of their convex
//      pieces touch, again only after the last pieces parted. Callbacks may destroy anything.
// Settings (content/project.json): physics2d.gravity [x, y] (default [0, -9.81]),
// physics2d.queriesHitTriggers (false), physics2d.queriesStartInColliders (true).
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/EngineStopwatch.h"
#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Limits2D.h"

class b2World;
class b2Body;
class b2Fixture;

namespace sc {

class Runtime;
class Rigidbody2D;
class WheelJoint2D;

class Physics2DWorld : public Subsystem {
  public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit Physics2DWorld(Runtime& runtime);
    ~Physics2DWorld() override;
    Physics2DWorld(const Physics2DWorld&) = delete;
    Physics2DWorld& operator=(const Physics2DWorld&) = delete;

    // The world of `runtime`, added to it on first use.
    static Physics2DWorld& of(Runtime& runtime);

    Vec2 gravity() const;  // units/s²
    void setGravity(Vec2 gravity);
    // Whether ray casts and overlap queries report triggers.
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }
    // Whether a ray that starts inside a collider hits it at distance 0.
    bool queriesStartInColliders() const { return queriesStartInColliders_; }
    void setQueriesStartInColliders(bool on) { queriesStartInColliders_ = on; }

    void physicsStep(Runtime& runtime, float dt) override;
    // Time inside Box2D's Step during physicsStep, when switched on (the benchmarks).
    EngineStopwatch& engineTime() { return engineTime_; }

    // What the world holds, for tests and diagnostics.
    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }
    // Every enabled collider, in no particular order (a collider leaves by swapping with the last).
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    std::size_t jointCount() const { return joints_.size(); }
    int engineBodyCount() const;
    int engineJointCount() const;
    int engineContactCount() const;

  private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class WheelJoint2D;
    friend class Physics2D;
    struct Impl;

    b2World& engine();

    void addBody(Rigidbody2D& body);
    // Shapes still on the body move to the next body up (or a static body of their own).
    void removeBody(Rigidbody2D& body);
    void attachCollider(Collider2D& collider);
    void detachCollider(Collider2D& collider);
    void rebuildCollider(Collider2D& collider);
    void addJoint(WheelJoint2D& joint);
    void removeJoint(WheelJoint2D& joint);

    void buildShapes(Collider2D& collider);
    void dropShapes(Collider2D& collider);
    void teleport(Rigidbody2D& body);
    void placeStatic(b2Body* body, const Collider2D& collider);
    void removeDestroyed();
    void syncIn(float dt);
    void finishMoves();
    void writeBack();
    void stopRunaway(Rigidbody2D& body);
    void dispatchContacts();
    std::uint64_t nextSerial() { return ++serial_; }
    static std::uint32_t epochOf(const Collider2D& collider);
    void jointLost(WheelJoint2D& joint);
    void fixtureLost(Collider2D& collider, b2Fixture* fixture);
    template <class T>
    static void enlist(std::vector<T*>& list, T& item);
    template <class T>
    static void delist(std::vector<T*>& list, T& item);

    Runtime& runtime_;
    std::unique_ptr<Impl> impl_;
    bool queriesHitTriggers_ = false;
    bool queriesStartInColliders_ = true;
    std::uint64_t serial_ = 0;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<WheelJoint2D*> joints_;
    // Reused buffers: the step and the queries allocate nothing once warm.
    std::vector<Collider2D::Piece> pieces_;
    std::vector<Collider2D*> colliderScratch_;
    struct WriteOrder {
        int depth;
        std::uint64_t serial;
        Rigidbody2D* body;
    };
    std::vector<WriteOrder> writeOrder_;
    std::vector<std::pair<std::uint64_t, Collider2D*>> queryHits_;
    EngineStopwatch engineTime_;
    Refusal2D queryRefusal_;  // queries asked with values Box2D cannot take
};

}  // namespace sc
