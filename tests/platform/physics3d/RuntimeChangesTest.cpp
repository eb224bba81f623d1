// Bodies and colliders that come and go while the world runs: wrecks forming mid-level,
// destroyed parts, switched-off objects, re-parenting and scene changes.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "tests/platform/core/ContentFixture.h"

using namespace sc;

namespace {

using RuntimeChangesTest = sc::test::PhysicsFixture;

// Forms its wreck 0.2 s after its first frame, from a scheduled call, as crashed vehicles do.
class Wrecker : public Component {
  public:
    Vec3 launch{0, 0, 0};  // velocity right after the blast
    // Invoke() finds the method by this name, so the string here and the one in Start() must
    // match.
    static void Reflect(TypeBuilder<Wrecker>& t) { t.op("addRigidBody", &Wrecker::addRigidBody); }
    void Start() override { Invoke("addRigidBody", 0.2f); }
    void addRigidBody() {
        gameObject().AddComponent<BoxCollider>();
        auto* body = gameObject().AddComponent<Rigidbody>();
        // A blast 10 m straight below gives 800 × 0.8 × 0.02 = 12.8 m/s upwards for the default
        // mass. The velocity is stored at once, because the following steps change it through
        // gravity.
        body->AddExplosionForce(800, transform().position() + Vec3(0, -10, 0), 50);
        launch = body->velocity();
    }
};

TEST_F(RuntimeChangesTest, WreckFormedByAScheduledCallIsThrownAndLands) {
    registerComponent<Wrecker>("Wrecker");
    ground(0);
    box(Vec3(5, 3, 0));  // something already falling while the wreck forms
    SceneObject* truck = runtime.createObject("Truck");
    truck->transform().setPosition(Vec3(0, 2, 0));
    auto* wrecker = truck->AddComponent<Wrecker>();

    // The first check comes at 0.1 s, before the scheduled call, and the second at 0.3 s, after
    // it.
    run(0.1f);
    EXPECT_EQ(truck->GetComponent<Rigidbody>(), nullptr);
    run(0.2f);
    ASSERT_NE(truck->GetComponent<Rigidbody>(), nullptr);
    EXPECT_NEAR(wrecker->launch.y, 800 * 0.8f * 0.02f, 1e-3f);
    // At 12.8 m/s the wreck climbs about 8.4 m and is down again after some 2.7 s, so 4 s leave
    // time to settle. The two bodies counted are the wreck and the box beside it.
    run(4);
    EXPECT_NEAR(truck->transform().position().y, 0.5f, 0.03f);
    EXPECT_EQ(world().bodyCount(), 2u);
}

TEST_F(RuntimeChangesTest, DestroyedBodyStopsAtOnceAndLeavesAStaticCollider) {
    SceneObject* b = box(Vec3(0, 10, 0));
    run(0.3f);
    const Vec3 at = b->transform().position();
    // The box is in mid-air and moving here, so the exact comparison below fails if even one more
    // step is applied to it.
    runtime.Destroy(b->GetComponent<Rigidbody>());
    run(0.02f);  // the step right after the call already leaves it out
    EXPECT_EQ(b->transform().position(), at);
    EXPECT_EQ(world().bodyCount(), 0u);
    auto* collider = b->GetComponent<BoxCollider>();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);

    // The leftover collider hangs in the air at the height where the body was removed. Two unit
    // boxes resting on each other have centres 1 m apart, hence at.y + 1.
    SceneObject* dropped = box(at + Vec3(0, 3, 0));  // lands on what is left
    run(2);
    EXPECT_NEAR(dropped->transform().position().y, at.y + 1, 0.03f);
}

TEST_F(RuntimeChangesTest, DestroyedColliderVanishesFromQueriesAtOnceAndDropsWhatRestedOnIt) {
    SceneObject* floor = ground(0);
    SceneObject* b = box(Vec3(0, 0.5f, 0));
    run(0.5f);
    runtime.Destroy(floor->GetComponent<BoxCollider>());
    // No frame has run since Destroy(), so the query itself must already leave the collider out.
    EXPECT_TRUE(overlap(Vec3(0, -0.5f, 0), 0.1f).empty());
    run(0.5f);
    EXPECT_EQ(world().colliderCount(), 1u);
    // Free fall for 0.5 s covers about 1.2 m, from 0.5 to about −0.7; a box still held up would
    // stay at 0.5.
    EXPECT_LT(b->transform().position().y, -0.5f);
}

TEST_F(RuntimeChangesTest, DestroyedObjectTakesItsBodiesAndChildCollidersAlong) {
    SceneObject* truck = box(Vec3(0, 5, 0));
    ball(Vec3(1, 4, 0), 0.5f, 1, truck);
    SceneObject* hub = runtime.createObject("Hub", truck);
    hub->AddComponent<SphereCollider>();
    ground(0);
    // The hub has no body of its own and counts as a collider of the truck's, so there are two
    // bodies (truck, ball) but four colliders (truck, ball, hub, ground). After the destroy just
    // the ground's is left.
    EXPECT_EQ(world().bodyCount(), 2u);
    EXPECT_EQ(world().colliderCount(), 4u);
    runtime.Destroy(truck);
    run(0.02f);
    EXPECT_EQ(world().bodyCount(), 0u);
    EXPECT_EQ(world().colliderCount(), 1u);
}

TEST_F(RuntimeChangesTest, ColliderAddedToAMovingBodyJoinsItsShape) {
    ground(0);
    SceneObject* cart = box(Vec3(0, 3, 0));
    run(0.2f);
    SceneObject* mast = runtime.createObject("Mast", cart);
    mast->transform().setLocalPosition(Vec3(0, 2, 0));
    auto* pole = mast->AddComponent<BoxCollider>();
    // The 3 m pole centred 2 m up starts at 0.5 m, exactly on the cart's top face, so the cart
    // still lands on its own bottom.
    pole->size = Vec3(0.2f, 3, 0.2f);
    EXPECT_EQ(pole->attachedRigidbody(), cart->GetComponent<Rigidbody>());
    run(3);
    EXPECT_NEAR(cart->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(mast->transform().position().y, 2.5f, 0.05f);  // carried along, not left static
}

TEST_F(RuntimeChangesTest, WheelGettingItsOwnBodyLeavesTheTrucksShape) {
    SceneObject* truck = box(Vec3(0, 5, 0));
    SceneObject* wheel = runtime.createObject("Wheel", truck);
    wheel->transform().setLocalPosition(Vec3(4, 0, 0));
    auto* tyre = wheel->AddComponent<SphereCollider>();
    auto* truckBody = truck->GetComponent<Rigidbody>();
    EXPECT_EQ(tyre->attachedRigidbody(), truckBody);
    // The centre of mass is weighted by volume: a ball of radius 0.5 has 0.5236 m³, so it lies at
    // 4 × 0.5236 / 1.5236 ≈ 1.37 m.
    EXPECT_NEAR(truckBody->worldCenterOfMass().x, 4 * 0.5236f / 1.5236f, 1e-3f);  // box 1 m³, ball 0.52 m³

    auto* wheelBody = wheel->AddComponent<Rigidbody>();
    // No frame runs between adding the body and these checks: the tyre changes owner and the
    // truck's centre of mass returns to its own box at once.
    EXPECT_EQ(tyre->attachedRigidbody(), wheelBody);
    EXPECT_NEAR(truckBody->worldCenterOfMass().x, 0, 1e-4f);

    // Without its own body the tyre falls back to the next body up the hierarchy, the truck's.
    runtime.Destroy(wheelBody);
    run(0.02f);
    EXPECT_EQ(tyre->attachedRigidbody(), truckBody);
}

TEST_F(RuntimeChangesTest, ReparentedColliderMovesWithItsNewBody) {
    SceneObject* post = runtime.createObject("Post");
    post->transform().setPosition(Vec3(0, 10, 0));
    auto* c = post->AddComponent<BoxCollider>();
    SceneObject* b = box(Vec3(3, 10, 0));
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    post->transform().SetParent(b);
    run(0.5f);
    EXPECT_EQ(c->attachedRigidbody(), b->GetComponent<Rigidbody>());
    // The body falls about 1.2 m in 0.5 s, so a post that rides along is near 8.8, while one left
    // static would still be at 10.
    EXPECT_LT(post->transform().position().y, 9);
}

// The step refreshes only moving bounds: a static collider moved by game code must still be met
// where it is now, and a body asleep on it must keep its pose until game code moves it.
TEST_F(RuntimeChangesTest, MovedStaticColliderIsMetWhereItIsNowAndSleepersStayPut) {
    SceneObject* floor = ground(0, Vec3(4, 1, 4));
    SceneObject* resting = box(Vec3(0, 0.5f, 0));
    run(4);
    ASSERT_TRUE(resting->GetComponent<Rigidbody>()->IsSleeping());
    // The version also catches a write that stores the same pose again, which comparing positions
    // would miss.
    const std::uint64_t version = resting->transform().worldVersion();
    const Vec3 at = resting->transform().position();
    // The floor is 4 m wide, so at x = 20 it is completely clear of the sleeper, whose support is
    // now gone.
    floor->transform().setPosition(Vec3(20, -0.5f, 0));
    SceneObject* dropped = box(Vec3(20, 3, 0));
    run(2);
    EXPECT_NEAR(dropped->transform().position().y, 0.5f, 0.03f);
    EXPECT_EQ(resting->transform().position(), at);
    EXPECT_EQ(resting->transform().worldVersion(), version);  // not written while asleep

    // Moving the sleeper must wake it: one second of fall from 1.5 ends near −3.4.
    resting->transform().setPosition(at + Vec3(0, 1, 0));  // nothing below it now
    run(1);
    EXPECT_LT(resting->transform().position().y, -2);
}

TEST_F(RuntimeChangesTest, SwitchedOffObjectLeavesTheWorldAndComesBackWhereItIsPut) {
    SceneObject* b = box(Vec3(0, 10, 0));
    b->SetActive(false);
    // Both counts are read before any frame, so switching off has to take effect immediately.
    EXPECT_EQ(world().bodyCount(), 0u);
    EXPECT_EQ(world().colliderCount(), 0u);
    run(0.5f);
    EXPECT_EQ(b->transform().position(), Vec3(0, 10, 0));
    // The object is moved while out of the world; the fall must start at rest from y = 20, not
    // from the old 10.
    b->transform().setPosition(Vec3(0, 20, 0));
    b->SetActive(true);
    run(0.5f);
    EXPECT_NEAR(b->transform().position().y, 20 - 0.5f * 9.81f * 0.25f, 0.05f);
}

TEST(RuntimeChangesSceneTest, SceneLoadClearsTheWreckageButKeepsSurvivors) {
    // Registration is done by hand, since this test builds its own Runtime on a content folder
    // instead of using the fixture. It has to precede the load, because the scene names its
    // components by type.
    registerPhysics3DTypes();
    sc::test::ContentFixture files;
    files.scene("Yard", R"({"objects": [
        {"name": "Crate", "position": [0, 3, 0],
         "components": [{"type": "BoxCollider", "size": [2, 1, 2]}, {"type": "Rigidbody", "mass": 4}]},
        {"name": "Floor", "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]}]})");
    files.scene("Empty", R"({"objects": []})");
    Runtime loaded({files.dir()});
    loaded.loadSceneNow("Yard");
    // This pointer belongs to the Yard scene and must not be used after the next load.
    auto* crate = loaded.Find("Crate")->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(crate->mass, 4);
    EXPECT_EQ(loaded.Find("Crate")->GetComponent<BoxCollider>()->size, Vec3(2, 1, 2));
    SceneObject* keeper = loaded.createObject("Keeper");
    // The keeper is a static sphere at the origin, inside the floor, and its top at 0.5 is level
    // with the floor's, so it does not change where the crate rests.
    keeper->AddComponent<SphereCollider>();
    loaded.DontDestroyOnLoad(keeper);
    for (int i = 0; i < 100; ++i)
        loaded.frame(0.02f);
    // The floor is centred on the origin with its top at 0.5, and half the crate's height adds
    // another 0.5.
    EXPECT_NEAR(loaded.Find("Crate")->transform().position().y, 1, 0.03f);

    loaded.loadSceneNow("Empty");
    Physics3DWorld& w = Physics3DWorld::of(loaded);
    EXPECT_EQ(w.bodyCount(), 0u);
    // The collider left is the keeper's; the query below confirms that it can still be found and
    // belongs to the same object.
    EXPECT_EQ(w.colliderCount(), 1u);
    std::vector<Collider*> found;
    w.OverlapSphere(Vec3(0, 0, 0), 1, LayerMask::everything(), found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->gameObject(), keeper);
}

}  // namespace
