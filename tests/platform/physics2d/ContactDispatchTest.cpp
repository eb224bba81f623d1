// Contacts that begin during a step reach the components after it, on both sides.
#include <string>
#include <vector>

#include "Physics2DFixture.h"
#include "platform/physics2d/Collision2D.h"

using namespace sc;

namespace {

struct Heard {
    std::string listener;  // object whose component heard it
    std::string other;     // object of the other collider
    bool trigger = false;
    Vec2 normal{0, 0};
    Vec2 relativeVelocity{0, 0};
    int contactCount = 0;
    bool bodyWrittenBack = false;
    bool worldUnlocked = false;
};

// Records every contact callback of its object; can destroy things as game code does.
class Listener : public Component {
  public:
    std::vector<Heard>* log = nullptr;
    enum class Act { Nothing, DestroyOther, DestroySelf } act = Act::Nothing;

    void OnCollisionEnter2D(const Collision2D& c) override {
        Heard h{gameObject().name(), c.gameObject().name(), false, {0, 0},
                c.relativeVelocity,  c.contactCount};
        if (c.contactCount > 0) h.normal = c.contacts[0].normal;
        if (Rigidbody2D* mine = c.otherRigidbody) {
            const Vec3 p = mine->transform().position();
            h.bodyWrittenBack = p.x == mine->position().x && p.y == mine->position().y;
        }
        // Bodies can be made only while the engine is not stepping.
        SceneObject* probe = gameObject().runtime().createObject("Probe");
        h.worldUnlocked = probe->AddComponent<Rigidbody2D>()->isSimulated();
        gameObject().runtime().Destroy(probe);
        log->push_back(h);
        react(c.gameObject());
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        log->push_back({gameObject().name(), other.gameObject().name(), true});
        react(other.gameObject());
    }

  private:
    void react(SceneObject& other) {
        if (act == Act::DestroyOther) gameObject().runtime().Destroy(&other);
        if (act == Act::DestroySelf) gameObject().runtime().Destroy(&gameObject());
    }
};

struct ContactDispatchTest : sc::test::Physics2DFixture {
    Listener* listen(SceneObject* o, Listener::Act act = Listener::Act::Nothing) {
        auto* l = o->AddComponent<Listener>();
        l->log = &heard;
        l->act = act;
        return l;
    }
    std::vector<Heard> by(const std::string& listener) const {
        std::vector<Heard> out;
        for (const Heard& h : heard) {
            if (h.listener == listener) out.push_back(h);
        }
        return out;
    }
    std::vector<Heard> heard;
};

TEST_F(ContactDispatchTest, CollisionReachesTheColliderObjectItsBodyObjectAndTheOtherSide) {
    SceneObject* floor = object("Ground", {0, 0});
    box(floor, {20, 1});
    listen(floor);
    SceneObject* car = object("Car", {0, 2});
    Rigidbody2D* rb = body(car);
    listen(car);
    SceneObject* bumper = object("Bumper", {0, -0.5f}, car);
    box(bumper, {1, 1});
    listen(bumper);

    frames(60);
    ASSERT_EQ(by("Bumper").size(), 1u);
    ASSERT_EQ(by("Car").size(), 1u);
    ASSERT_EQ(by("Ground").size(), 1u);
    EXPECT_EQ(heard.size(), 3u) << "the probe bodies made in the callbacks touch nothing";

    const Heard bumperHeard = by("Bumper")[0];
    EXPECT_EQ(bumperHeard.other, "Ground");
    EXPECT_FALSE(bumperHeard.trigger);
    EXPECT_GE(bumperHeard.contactCount, 1);
    EXPECT_NEAR(bumperHeard.normal.y, 1.0f, 1e-4f) << "normal points from the other side to this one";
    EXPECT_GT(bumperHeard.relativeVelocity.y, 1.0f) << "the ground comes up at the falling car";
    EXPECT_TRUE(bumperHeard.bodyWrittenBack);
    EXPECT_TRUE(bumperHeard.worldUnlocked);

    EXPECT_EQ(by("Car")[0].other, "Ground");
    const Heard groundHeard = by("Ground")[0];
    EXPECT_EQ(groundHeard.other, "Bumper");
    EXPECT_NEAR(groundHeard.normal.y, -1.0f, 1e-4f);
    EXPECT_LT(groundHeard.relativeVelocity.y, -1.0f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
}

TEST_F(ContactDispatchTest, TriggerReportsBothSidesAndStopsNothing) {
    SceneObject* gate = object("Gate", {0, 0});
    box(gate, {4, 1}, true);
    listen(gate);
    SceneObject* truck = object("Truck", {0, 3});
    body(truck);
    listen(truck);
    SceneObject* wheel = object("Wheel", {0, 0}, truck);
    circle(wheel, 0.5f);
    listen(wheel);

    frames(60);
    ASSERT_EQ(by("Gate").size(), 1u);
    EXPECT_TRUE(by("Gate")[0].trigger);
    EXPECT_EQ(by("Gate")[0].other, "Wheel");
    ASSERT_EQ(by("Wheel").size(), 1u);
    EXPECT_EQ(by("Wheel")[0].other, "Gate");
    ASSERT_EQ(by("Truck").size(), 1u);
    EXPECT_TRUE(by("Truck")[0].trigger);
    EXPECT_LT(truck->transform().position().y, -3.0f) << "the truck fell straight through";
}

TEST_F(ContactDispatchTest, CallbackThatDestroysTheOtherObjectSkipsItsLaterContacts) {
    SceneObject* mine = object("Mine", {0, 0});
    box(mine, {6, 1});
    for (float x : {-2.0f, 2.0f}) {
        SceneObject* ball = object(x < 0 ? "Left" : "Right", {x, 2});
        circle(ball, 0.5f);
        body(ball);
        listen(ball, Listener::Act::DestroyOther);
    }
    // Both balls land on the mine in the same step; whichever hears it first destroys it.
    frames(40);
    EXPECT_EQ(by("Left").size() + by("Right").size(), 1u);
    EXPECT_EQ(runtime.Find("Mine"), nullptr);
    frames(60);
    EXPECT_LT(runtime.Find("Left")->transform().position().y, -5.0f) << "the mine is gone for the physics";
    EXPECT_EQ(world().colliderCount(), 2u);
}

TEST_F(ContactDispatchTest, CallbackThatDestroysTheOtherObjectStopsTheRestOfThisContact) {
    SceneObject* mine = object("Mine", {0, 0});
    box(mine, {6, 1});
    listen(mine);
    // The shell's collider is on a child, so the contact goes to the child and then the body;
    // each has two listeners, and the first one to hear it destroys the mine.
    SceneObject* shell = object("Shell", {0, 2});
    body(shell);
    listen(shell);
    SceneObject* cap = object("Cap", {0, 2}, shell);
    circle(cap, 0.5f);
    listen(cap, Listener::Act::DestroyOther);
    listen(cap);
    frames(40);
    EXPECT_EQ(runtime.Find("Mine"), nullptr);
    EXPECT_EQ(by("Cap").size(), 1u) << "the cap's second listener comes after the destroying one";
    EXPECT_TRUE(by("Shell").empty()) << "nor does the body's object";
    EXPECT_LE(by("Mine").size(), 1u);
}

TEST_F(ContactDispatchTest, CallbackThatDestroysItsOwnObjectEndsItsContacts) {
    SceneObject* floor = object("Ground", {0, 0});
    box(floor, {20, 1});
    listen(floor);
    SceneObject* bomb = object("Bomb", {0, 2});
    box(bomb, {1, 1});
    body(bomb);
    listen(bomb, Listener::Act::DestroySelf);
    SceneObject* shard = object("Shard", {0.2f, 1}, bomb);
    box(shard, {0.2f, 0.2f});

    frames(60);
    EXPECT_EQ(runtime.Find("Bomb"), nullptr);
    // The ground may have heard the bomb first; it never hears the shard or the bomb after.
    EXPECT_LE(by("Ground").size(), 1u);
    EXPECT_EQ(world().bodyCount(), 0u);
    EXPECT_EQ(world().engineBodyCount(), 1);
}

// Three teeth down from a bar: split into several convex pieces, each tooth its own.
PolygonCollider2D* comb(SceneObject* o) {
    auto* c = o->AddComponent<PolygonCollider2D>();
    c->setPoints({{-1.5f, -0.5f},
                  {-1.0f, -0.5f},
                  {-1.0f, 0.3f},
                  {-0.25f, 0.3f},
                  {-0.25f, -0.5f},
                  {0.25f, -0.5f},
                  {0.25f, 0.3f},
                  {1.0f, 0.3f},
                  {1.0f, -0.5f},
                  {1.5f, -0.5f},
                  {1.5f, 0.8f},
                  {-1.5f, 0.8f}});
    return c;
}

TEST_F(ContactDispatchTest, ColliderOfSeveralPiecesBeginsOneContactPerColliderPair) {
    SceneObject* floor = object("Ground", {0, 0});
    comb(floor);  // teeth up would do too; the floor is a comb lying on its back
    floor->transform().setLocalRotation(quatFromZ(180));
    listen(floor);
    SceneObject* truck = object("Truck", {0, 2.5f});
    body(truck);
    comb(truck);
    listen(truck);

    frames(120);  // lands with every tooth on the floor's teeth and rests there
    ASSERT_GT(world().engineContactCount(), 1) << "several pieces touch at once";
    EXPECT_EQ(by("Truck").size(), 1u);
    EXPECT_EQ(by("Ground").size(), 1u);

    // Lifted clear, every piece ends; the next landing is a new collision.
    truck->transform().setPosition(Vec3(0, 4, 0));
    frames(120);
    EXPECT_EQ(by("Truck").size(), 2u);
    EXPECT_EQ(by("Ground").size(), 2u);
}

TEST_F(ContactDispatchTest, TriggerOfSeveralPiecesIsEnteredOncePerPass) {
    SceneObject* gate = object("SavePoint", {0, 0});
    comb(gate)->setIsTrigger(true);
    listen(gate);
    SceneObject* car = object("Car", {-4, 0});
    Rigidbody2D* rb = body(car);
    rb->setGravityScale(0);
    box(car, {0.5f, 3});
    listen(car);
    rb->setVelocity({10, 0});

    frames(80);  // through all three teeth and out the other side
    EXPECT_GT(car->transform().position().x, 4.0f);
    EXPECT_EQ(by("SavePoint").size(), 1u);
    EXPECT_EQ(by("Car").size(), 1u);
}

// Keeps what its body's velocities were when a collision was handed out.
class ImpactSpeed : public Component {
  public:
    Vec2 before{0, 0}, after{0, 0};
    int collisions = 0;
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++collisions;
        before = c.otherRigidbody->velocityBeforeStep();
        after = c.otherRigidbody->velocity();
    }
};

TEST_F(ContactDispatchTest, CollisionCallbackReadsTheSpeedTheBodyCameInWith) {
    SceneObject* wall = object("Wall", {3, 0});
    body(wall, 1, RigidbodyType2D::Kinematic);
    box(wall, {1, 4});
    SceneObject* car = object("Car", {0, 0});
    Rigidbody2D* rb = body(car, 40);
    rb->setGravityScale(0);
    box(car, {2, 1});
    auto* impact = car->AddComponent<ImpactSpeed>();
    rb->setVelocity({25, 0});

    frames(10);
    ASSERT_EQ(impact->collisions, 1);
    EXPECT_NEAR(impact->before.x, 25, 1e-3f);
    EXPECT_LT(impact->after.x, 1) << "the kinematic wall stopped it within the step";
}

}  // namespace
