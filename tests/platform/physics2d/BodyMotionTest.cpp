// Bodies under gravity, forces, hand-written transforms and run-time type changes.
#include <cmath>

#include "Physics2DFixture.h"
#include "tests/platform/core/ContentFixture.h"

using namespace sc;
using sc::test::kStep;

namespace {

// Runs bodies for a set number of frames, a frame being one physics step of kStep, and compares
// position, velocity and angle with values worked out by hand. Data passes both ways between body
// and transform: a step writes a moving body's result to its transform, while a transform written
// by a test reaches the body at the next step. Forces come from a component that applies them in
// FixedUpdate, so they act within the same step. The worked numbers rest on kStep being 0.02.
struct BodyMotionTest : sc::test::Physics2DFixture {};

// Pushes its body every physics step, as game code does from FixedUpdate.
class Pusher : public Component {
  public:
    Vec2 force{0, 0};
    float torque = 0;
    // Offset from the body's position along the world axes, so it does not turn with the body.
    // Read only when atPoint is set.
    Vec2 at{0, 0};
    bool atPoint = false;
    // A force lasts for one step, so a steady push has to be added again in each one.
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody2D>();
        if (atPoint)
            rb->AddForceAtPosition(force, rb->position() + at);
        else
            rb->AddForce(force);
        rb->AddTorque(torque);
    }
};

TEST_F(BodyMotionTest, BoxFallsUnderGravityAndRestsOnTheGround) {
    ground(0.5f);
    SceneObject* crate = object("Crate", {0, 5});
    box(crate, {1, 1});
    Rigidbody2D* rb = body(crate, 3);

    frames(25);
    // Semi-implicit Euler, as the engine integrates: y = y0 - g dt² n(n+1)/2.
    EXPECT_NEAR(crate->transform().position().y, 5 - 9.81f * kStep * kStep * 25 * 26 / 2, 1e-3f);
    // After 25 steps the box is still in the air: y is 5 - 1.2753 = 3.7247 and the speed is 9.81 *
    // 0.5 = 4.905 downwards.
    EXPECT_NEAR(rb->velocity().y, -9.81f * kStep * 25, 1e-3f);

    frames(150);
    // Ground top 0.5 + half the box; the engine keeps a skin of about a centimetre.
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(crate->transform().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(rb->rotation(), 0.0f, 0.1f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.01f);
    EXPECT_EQ(crate->transform().position().z, 0.0f);
}

TEST_F(BodyMotionTest, GravityComesFromTheProjectSettings) {
    sc::test::ContentFixture files(R"({"settings": {"physics2d": {"gravity": [2, -20]}}})");
    Runtime withSettings({files.dir()});
    registerPhysics2DTypes();
    SceneObject* ball = withSettings.createObject("Ball");
    ball->AddComponent<CircleCollider2D>();
    ball->AddComponent<Rigidbody2D>();
    // The static call answers for the runtime made here, although the fixture has one of its own.
    EXPECT_EQ(Physics2D::gravity(), Vec2(2, -20));
    for (int i = 0; i < 10; ++i)
        withSettings.frame(kStep);
    // Ten steps are 0.2 seconds, which gives a velocity of (0.4, -4).
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().x, 2 * 10 * kStep, 1e-4f);
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().y, -20 * 10 * kStep, 1e-4f);
}

TEST_F(BodyMotionTest, LayerMatrixLetsIgnoredLayersPassThrough) {
    // Only the pair of layers 0 and 3 is switched off, so the solid crate, left on its default
    // layer, still lands.
    runtime.project().setLayersCollide(0, 3, false);
    ground(0.5f);
    SceneObject* ghost = object("Ghost", {-2, 3});
    ghost->setLayer(3);
    box(ghost, {1, 1});
    body(ghost);
    SceneObject* solid = object("Solid", {2, 3});
    box(solid, {1, 1});
    body(solid);

    frames(100);
    // Falling freely for 100 steps takes the ghost about 19.8 units down, from 3 to about -16.8,
    // so -5 leaves ample room.
    EXPECT_LT(ghost->transform().position().y, -5.0f);
    EXPECT_NEAR(solid->transform().position().y, 1.0f, 0.03f);
}

TEST_F(BodyMotionTest, WritingTheTransformTeleportsTheBody) {
    ground(0.5f);
    SceneObject* crate = object("Crate", {0, 1});
    box(crate, {1, 1});
    Rigidbody2D* rb = body(crate);
    frames(50);
    ASSERT_TRUE(rb->IsSleeping() || glm::length(rb->velocity()) < 0.01f);

    crate->transform().setPositionAndRotation(Vec3(10, 5, 0), quatFromZ(30));
    EXPECT_NEAR(rb->position().x, 0.0f, 1e-4f) << "the body moves at the next step";
    frames(1);
    EXPECT_NEAR(rb->position().x, 10.0f, 1e-4f);
    // The resting body starts from the new place with no speed, so a single step of gravity takes
    // it only 0.0039 lower.
    EXPECT_NEAR(rb->position().y, 5.0f - 9.81f * kStep * kStep, 1e-3f);
    EXPECT_NEAR(rb->rotation(), 30.0f, 1e-3f);
    EXPECT_FALSE(rb->IsSleeping()) << "a teleported body wakes, so it falls from its new place";
    frames(50);
    // Turned by 30 degrees, the box reaches 0.683 from centre to lowest corner and touches the
    // ground at about 1.183. Being under 1.2 therefore means that it has landed.
    EXPECT_LT(crate->transform().position().y, 1.2f);
}

TEST_F(BodyMotionTest, KinematicBodyAndStaticColliderUnderAMovingParentFollowIt) {
    SceneObject* carrier = object("Carrier", {0, 0});
    SceneObject* lift = object("Lift", {1, 2}, carrier);
    box(lift, {2, 0.5f});
    Rigidbody2D* rb = body(lift, 1, RigidbodyType2D::Kinematic);
    SceneObject* rail = object("Rail", {-3, 0}, carrier);
    // The rail has no body of its own or above it, so this covers a static collider beside the
    // kinematic body.
    BoxCollider2D* railCollider = box(rail, {1, 1});

    for (int i = 1; i <= 10; ++i) {
        carrier->transform().setPosition(Vec3(0.5f * i, 0.25f * i, 0));
        frames(1);
        EXPECT_NEAR(rb->position().x, 1 + 0.5f * i, 1e-4f);
        EXPECT_NEAR(rb->position().y, 2 + 0.25f * i, 1e-4f);
        EXPECT_NEAR(railCollider->bounds().center().x, -3 + 0.5f * i, 1e-3f);
    }
    // Turning the parent swings the child round it.
    carrier->transform().setRotation(quatFromZ(90));
    frames(1);
    // The carrier stands at (5, 2.5). The lift's local offset (1, 2) becomes (-2, 1) after a
    // quarter turn, which puts it at (3, 3.5).
    EXPECT_NEAR(rb->position().x, 5.0f - 2.0f, 1e-3f);
    EXPECT_NEAR(rb->position().y, 2.5f + 1.0f, 1e-3f);
    EXPECT_NEAR(rb->rotation(), 90.0f, 1e-3f);
}

TEST_F(BodyMotionTest, KinematicChildOfAFallingBodyRidesAlong) {
    SceneObject* truck = object("Truck", {0, 10});
    box(truck, {2, 1});
    Rigidbody2D* truckBody = body(truck);
    SceneObject* turret = object("Turret", {0.5f, 1}, truck);
    // A trigger pushes nothing, so the turret cannot disturb the truck's fall.
    box(turret, {0.5f, 0.5f}, true);
    Rigidbody2D* turretBody = body(turret, 1, RigidbodyType2D::Kinematic);
    frames(20);
    EXPECT_LT(truckBody->position().y, 9.5f);
    EXPECT_NEAR(turretBody->position().x, truckBody->position().x + 0.5f, 1e-4f);
    EXPECT_NEAR(turretBody->position().y, truckBody->position().y + 1, 1e-4f);
    // The truck drops about 0.82 in 20 steps. An unchanged local height shows that the turret did
    // not lag behind its parent by a step.
    EXPECT_NEAR(turret->transform().localPosition().y, 1.0f, 1e-4f);
}

TEST_F(BodyMotionTest, BodyTypeChangesAtRunTime) {
    SceneObject* crate = object("Crate", {0, 10});
    box(crate, {1, 1});
    Rigidbody2D* rb = body(crate, 1, RigidbodyType2D::Kinematic);
    frames(10);
    EXPECT_FLOAT_EQ(crate->transform().position().y, 10.0f);

    rb->setBodyType(RigidbodyType2D::Dynamic);
    frames(10);
    // Ten steps of falling cover 0.216 units, from 10 to about 9.784.
    EXPECT_LT(crate->transform().position().y, 9.9f);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 10 * kStep, 1e-3f);

    rb->setBodyType(RigidbodyType2D::Static);
    const float heldAt = crate->transform().position().y;
    frames(10);
    EXPECT_FLOAT_EQ(crate->transform().position().y, heldAt);
    // The falling speed of about 1.96 must be dropped with the change to static, not kept for
    // later.
    EXPECT_EQ(rb->velocity(), Vec2(0, 0));
}

TEST_F(BodyMotionTest, ForceAndTorqueFollowTheFixedMass) {
    SceneObject* crate = object("Crate", {0, 0});
    box(crate, {1, 1})->setDensity(7);  // densities only share the mass out
    Rigidbody2D* rb = body(crate, 2);
    // Gravity and angular drag are switched off so that the pusher alone decides the motion.
    rb->setGravityScale(0);
    rb->setAngularDrag(0);
    auto* pusher = crate->AddComponent<Pusher>();
    pusher->force = {10, 0};
    pusher->torque = 1;

    frames(50);
    // Fifty steps make one second, so 10 / 2 gives a speed of 5. The position sums the growing
    // speed step by step: 5 * 0.0004 * 1275 = 2.55.
    EXPECT_NEAR(rb->velocity().x, 10.0f / 2 * 1.0f, 1e-3f);
    EXPECT_NEAR(rb->position().x, 10.0f / 2 * kStep * kStep * 50 * 51 / 2, 1e-3f);
    // Inertia of a 2 kg unit square: m (w² + h²) / 12.
    const float inertia = 2 * 2 / 12.0f;
    // Torque 1 over inertia 1/3 gives 3 radians per second, while the body reports degrees: about
    // 171.9.
    EXPECT_NEAR(rb->angularVelocity(), glm::degrees(1 / inertia * 1.0f), 0.05f);
}

TEST_F(BodyMotionTest, ForceOffCentreTurnsTheBodyUnlessRotationIsFrozen) {
    SceneObject* free = object("Free", {0, 0});
    box(free, {1, 1});
    Rigidbody2D* turning = body(free);
    SceneObject* held = object("Held", {5, 0});
    box(held, {1, 1});
    Rigidbody2D* frozen = body(held);
    frozen->setFreezeRotation(true);
    for (Rigidbody2D* rb : {turning, frozen}) {
        rb->setGravityScale(0);
        auto* pusher = rb->gameObject().AddComponent<Pusher>();
        pusher->force = {0, 4};
        // Half a unit to the right of the centre, a force of 4 upwards makes a torque of 2.
        pusher->at = {0.5f, 0};
        pusher->atPoint = true;
    }
    frames(10);
    EXPECT_GT(turning->angularVelocity(), 10.0f) << "pushing up on the right side turns counterclockwise";
    EXPECT_EQ(frozen->angularVelocity(), 0.0f);
    // Freezing rotation leaves the push itself whole: 4 for 0.2 seconds on a mass of 1 gives 0.8.
    EXPECT_NEAR(frozen->velocity().y, 4.0f * 10 * kStep, 1e-3f);
}

TEST_F(BodyMotionTest, EngineCapsTravelAtTwoUnitsPerStep) {
    SceneObject* shot = object("Shot", {0, 0});
    circle(shot, 0.1f);
    Rigidbody2D* rb = body(shot);
    rb->setGravityScale(0);
    rb->setVelocity({300, 0});
    frames(1);
    // A speed of 300 asks for 6 units in one step. The step is cut to 2, and the velocity is cut
    // with it to 2 / 0.02 = 100.
    EXPECT_NEAR(rb->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 100.0f, 1e-2f);

    // A speed cap written by game code, as the truck's: direction kept, length cut.
    rb->setVelocity(glm::normalize(Vec2(3, 4)) * 30.0f);
    frames(1);
    // 30 along (3, 4) / 5 is (18, 24). That is 0.6 units per step, well under the cap, so it comes
    // through unchanged.
    EXPECT_NEAR(rb->velocity().x, 18.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 24.0f, 1e-4f);
}

TEST_F(BodyMotionTest, MovePositionCarriesAKinematicBodyThroughTheStep) {
    SceneObject* plate = object("Plate", {0, 1});
    box(plate, {2, 0.2f});
    Rigidbody2D* rb = body(plate, 1, RigidbodyType2D::Kinematic);
    rb->setVelocity({0, 0.5f});
    rb->MovePosition({1, 1});
    rb->MoveRotation(45);
    frames(1);
    EXPECT_NEAR(rb->position().x, 1.0f, 1e-4f);
    // The body's own velocity would have added 0.5 * 0.02 = 0.01 to the height, so the move stands
    // in for it during this step.
    EXPECT_NEAR(rb->position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 45.0f, 1e-3f);
    EXPECT_EQ(rb->velocity(), Vec2(0, 0.5f)) << "its own velocity is back after the move";
    EXPECT_NEAR(plate->transform().position().x, 1.0f, 1e-4f);
}

// A body asleep under a parent is not written back while nothing moves it, and still follows
// when the parent is moved.
TEST_F(BodyMotionTest, SleepingChildBodyIsLeftAloneUntilItsParentMoves) {
    ground(0.5f);
    SceneObject* rack = object("Rack", {0, 0});
    SceneObject* crate = object("Crate", {0, 1}, rack);
    box(crate, {1, 1});
    Rigidbody2D* rb = body(crate);
    frames(150);
    ASSERT_TRUE(rb->IsSleeping());
    // The version also shows a rewrite of the same values, which comparing positions alone would
    // miss.
    const std::uint64_t version = crate->transform().worldVersion();
    const Vec2 at = xy(crate->transform());
    frames(10);
    EXPECT_EQ(crate->transform().worldVersion(), version);
    EXPECT_EQ(xy(crate->transform()), at);

    rack->transform().setPosition(Vec3(30, 0, 0));  // beyond the ground's end: it falls
    frames(25);
    EXPECT_NEAR(crate->transform().position().x, at.x + 30, 1e-3f);
    // Without ground below, 25 steps drop the crate by about 1.275, enough to pass the limit of 1.
    EXPECT_LT(crate->transform().position().y, at.y - 1);
}

}  // namespace
