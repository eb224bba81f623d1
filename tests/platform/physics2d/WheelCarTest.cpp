// A two-wheeled truck as the game builds one: a body, two wheel bodies, two sprung wheel joints
// with motors, driving over polygon ground; and its break-up at a crash.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Physics2DFixture.h"
#include "platform/physics2d/Collision2D.h"

using namespace sc;

namespace {

// Builds a truck from three bodies and two joints, then drives it, moves it, breaks it up or
// destroys it, and compares the world's component counts and engine counts with what should be
// left. Truck only collects plain pointers: makeTruck() fills them, and crash() destroys
// everything they point to except the root object, so afterwards only the root may be used. Tests
// run at least one frame between a Destroy and the counts they check.
struct Truck {
    SceneObject* root = nullptr;
    Rigidbody2D* body = nullptr;
    BoxCollider2D* hull = nullptr;
    std::array<Rigidbody2D*, 2> wheelBodies{};
    std::array<CircleCollider2D*, 2> wheelCircles{};
    std::array<WheelJoint2D*, 2> joints{};
};

// Axle position in the truck's own space. Wheel placement, joint anchors and worstAxleGap() all
// use these two values, so they have to stay in step.
constexpr float kAxleX = 1.1f;
constexpr float kAxleY = -0.7f;

// Breaks the truck as its controller does at a crash: joints, hull, body, then each wheel.
void crash(Runtime& rt, const Truck& t) {
    // The joints go ahead of the bodies they tie together. The scene objects are not destroyed,
    // which is why the wreck can still be found later.
    rt.Destroy(t.joints[0]);
    rt.Destroy(t.joints[1]);
    rt.Destroy(t.hull);
    rt.Destroy(t.body);
    for (int i = 0; i < 2; ++i) {
        rt.Destroy(t.wheelCircles[static_cast<std::size_t>(i)]);
        rt.Destroy(t.wheelBodies[static_cast<std::size_t>(i)]);
    }
}

// Crashes its truck on the first collision with an object called "Rock".
class Crasher : public Component {
  public:
    // A copy of the pointers, filled in by the test after the component is added and before the
    // first frame runs.
    Truck truck;
    int crashes = 0;
    void OnCollisionEnter2D(const Collision2D& c) override {
        // Further contacts with the rock may be reported after the break-up. The counter lets only
        // the first one through, so the same components are not destroyed twice.
        if (c.gameObject().name() != "Rock" || crashes > 0) return;
        ++crashes;
        crash(gameObject().runtime(), truck);
    }
};

struct WheelCarTest : sc::test::Physics2DFixture {
    // Each wheel is a child of the root with a body of its own, so its circle belongs to the wheel
    // and not to the truck. Placed at y = 1.5, the wheels have their centres at 0.8 and their
    // lowest points at 0.35, so the truck starts just above the track and drops onto it.
    Truck makeTruck(Vec2 at, float motorSpeed) {
        Truck t;
        t.root = object("Truck", at);
        t.body = body(t.root, 20);
        // Half the hull is 1.7 long, while the wheels end at 1.1 + 0.45 = 1.55.
        t.hull = box(t.root, {3.4f, 0.8f});  // reaches past the wheels, so the hull meets walls first
        for (std::size_t i = 0; i < 2; ++i) {
            // Index 0 is the back wheel and 1 the front wheel in all three arrays.
            const Vec2 axle(i == 0 ? -kAxleX : kAxleX, kAxleY);
            SceneObject* wheel = object(i == 0 ? "BackWheel" : "FrontWheel", axle, t.root);
            t.wheelBodies[i] = body(wheel, 2);
            t.wheelCircles[i] = circle(wheel, 0.45f);
            t.wheelCircles[i]->setFriction(1);
            WheelJoint2D* joint = t.root->AddComponent<WheelJoint2D>();
            // The anchor equals the wheel's local position, so the joint starts with no gap to
            // close.
            joint->setAnchor(axle);
            joint->setSuspension({0.7f, 5, 90});
            joint->setMotor({motorSpeed, 400});
            joint->setUseMotor(true);
            // Both bodies exist by now, so the joint connects during this call; the driving test
            // checks that before it runs a frame.
            joint->setConnectedBody(t.wheelBodies[i]);
            t.joints[i] = joint;
        }
        return t;
    }
    // Flat to x = 20, then a climb of about ten degrees: one outline of twelve corners.
    PolygonCollider2D* track() {
        SceneObject* o = object("Track", {0, 0});
        auto* p = o->AddComponent<PolygonCollider2D>();
        // The steepest stretches rise 0.9 over 5, about 10.2 degrees. The slope grows from corner
        // to corner at first, which makes the outline concave there.
        p->setPoints({{-20, 0},
                      {20, 0},
                      {25, 0.4f},
                      {30, 1.0f},
                      {35, 1.7f},
                      {40, 2.5f},
                      {45, 3.4f},
                      {50, 4.3f},
                      {60, 6.0f},
                      {70, 7.5f},
                      {70, -5},
                      {-20, -5}});
        return p;
    }
    // How far each wheel sits from where its joint holds it on the body.
    static float worstAxleGap(const Truck& t) {
        float worst = 0;
        for (std::size_t i = 0; i < 2; ++i) {
            const Vec3 anchor =
                t.root->transform().TransformPoint(Vec3(i == 0 ? -kAxleX : kAxleX, kAxleY, 0));
            // Spring travel is part of this distance, so callers allow some gap instead of
            // expecting zero.
            worst = std::max(worst, glm::distance(Vec2(anchor), t.wheelBodies[i]->position()));
        }
        return worst;
    }
    void expectOnlyTheTrackLeft() {
        EXPECT_EQ(world().bodyCount(), 0u);
        EXPECT_EQ(world().jointCount(), 0u);
        EXPECT_EQ(world().colliderCount(), 1u);
        // The track has no Rigidbody2D and so is missing from bodyCount(), but the engine still
        // holds one body for it.
        EXPECT_EQ(world().engineBodyCount(), 1);
        EXPECT_EQ(world().engineJointCount(), 0);
        EXPECT_EQ(world().engineContactCount(), 0);
    }
};

TEST_F(WheelCarTest, TruckDrivesRightAndClimbsAGentleSlopeUpright) {
    track();
    Truck t = makeTruck({0, 1.5f}, -600);
    ASSERT_TRUE(t.joints[0]->isConnected());
    ASSERT_TRUE(t.joints[1]->isConnected());
    EXPECT_EQ(world().engineJointCount(), 2);

    float worstTilt = 0;
    float worstGap = 0;
    // Tilt and gap are sampled after every step, because a bounce or a wheel that strays for a
    // moment would not show in the final position.
    auto drive = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            frames(1);
            worstTilt = std::max(worstTilt, std::abs(t.body->rotation()));
            worstGap = std::max(worstGap, worstAxleGap(t));
        }
    };
    drive(150);
    const Vec3 onFlat = t.root->transform().position();
    EXPECT_GT(onFlat.x, 5.0f);
    EXPECT_LT(onFlat.x, 20.0f);
    // Wheel radius plus axle depth, 0.45 + 0.7 = 1.15. This holds only on the flat, hence the
    // check that x is still below 20.
    EXPECT_NEAR(onFlat.y, 0.45f - kAxleY, 0.2f) << "resting on its wheels on the flat";
    EXPECT_GT(t.body->velocity().x, 2.0f);

    drive(450);
    const Vec3 climbed = t.root->transform().position();
    EXPECT_GT(climbed.x, 40.0f);
    // At x = 40 the track is at 2.5 and the truck rides about 1.15 above it, near 3.65, so 3
    // leaves room for the springs.
    EXPECT_GT(climbed.y, 3.0f);
    EXPECT_LT(worstTilt, 20.0f);
    EXPECT_LT(worstGap, 0.3f) << "the wheels stay on their axles";
    EXPECT_LT(t.wheelBodies[0]->angularVelocity(), -300.0f) << "the motors roll the wheels clockwise";
    EXPECT_NEAR(t.joints[0]->jointSpeed(), -600, 60);
}

TEST_F(WheelCarTest, MovingTheTruckCarriesItsWheels) {
    track();
    Truck t = makeTruck({0, 1.5f}, 0);
    frames(30);
    // Only the root's transform is set. The wheels have bodies of their own, which must take over
    // the new place too, or the joints would have to drag them across 12 units.
    t.root->transform().setPosition(Vec3(12, 1.5f, 0));
    frames(1);
    EXPECT_NEAR(t.body->position().x, 12.0f, 0.05f);
    EXPECT_LT(worstAxleGap(t), 0.1f);
    frames(60);
    EXPECT_LT(worstAxleGap(t), 0.3f);
    EXPECT_LT(std::abs(t.body->rotation()), 2.0f);
}

TEST_F(WheelCarTest, CrashBreakUpLeavesAWorldThatKeepsStepping) {
    track();
    Truck t = makeTruck({0, 1.5f}, -600);
    frames(50);
    crash(runtime, t);
    frames(1);
    expectOnlyTheTrackLeft();
    ASSERT_NE(runtime.Find("Truck/BackWheel"), nullptr) << "the objects stay for the wreck";
    const Vec3 wreckAt = t.root->transform().position();
    frames(50);
    EXPECT_EQ(t.root->transform().position(), wreckAt) << "no 2D physics moves the wreck";

    // A second truck in the same world shows that the break-up left nothing behind that stops new
    // bodies and joints from working.
    Truck again = makeTruck({0, 1.5f}, -600);
    frames(50);
    EXPECT_GT(again.root->transform().position().x, 1.0f);
}

TEST_F(WheelCarTest, CrashFromInsideACollisionCallback) {
    track();
    // The rock's near face is at x = 7.5 and it stands from y = 0 to 3, so the hull, whose front
    // starts at 1.7, meets it head on.
    SceneObject* rock = object("Rock", {8, 1.5f});
    box(rock, {1, 3});
    Truck t = makeTruck({0, 1.5f}, -600);
    auto* crasher = t.root->AddComponent<Crasher>();
    crasher->truck = t;
    frames(150);
    EXPECT_EQ(crasher->crashes, 1);
    EXPECT_EQ(world().bodyCount(), 0u);
    EXPECT_EQ(world().jointCount(), 0u);
    EXPECT_EQ(world().colliderCount(), 2u);
    // The track and the rock are both static colliders without a Rigidbody2D, and each has its own
    // body in the engine.
    EXPECT_EQ(world().engineBodyCount(), 2);
    EXPECT_EQ(world().engineJointCount(), 0);
}

TEST_F(WheelCarTest, DestroyingAWheelBodyTakesItsJointAlong) {
    track();
    Truck t = makeTruck({0, 1.5f}, 0);
    frames(20);
    runtime.Destroy(t.wheelBodies[0]);
    frames(1);
    // The joint component outlives its engine joint: it stays on the truck, reports itself as not
    // connected and gives a speed of 0.
    EXPECT_FALSE(t.joints[0]->isConnected());
    EXPECT_TRUE(t.joints[1]->isConnected());
    EXPECT_EQ(world().engineJointCount(), 1);
    EXPECT_EQ(t.wheelCircles[0]->attachedRigidbody(), t.body)
        << "the wheel's circle moves to the next body up";
    EXPECT_TRUE(t.wheelCircles[0]->hasShapes());
    EXPECT_EQ(t.joints[0]->jointSpeed(), 0.0f);

    runtime.Destroy(t.joints[0]);
    runtime.Destroy(t.body);
    frames(1);
    EXPECT_FALSE(t.joints[1]->isConnected());
    EXPECT_EQ(world().engineJointCount(), 0);
    // jointCount() counts components and engineJointCount() counts joints that really exist, so
    // the two differ while a joint has no bodies to hold.
    EXPECT_EQ(world().jointCount(), 1u) << "the joint component waits for its bodies";
    frames(20);
}

TEST_F(WheelCarTest, DestroyingTheWholeTruckWhileItDrives) {
    track();
    Truck t = makeTruck({0, 1.5f}, -600);
    frames(40);
    // Destroying the root takes the wheel objects with it, here without the order that crash()
    // follows.
    runtime.Destroy(t.root);
    frames(1);
    expectOnlyTheTrackLeft();
    EXPECT_EQ(runtime.Find("Truck"), nullptr);
    frames(10);
}

TEST_F(WheelCarTest, JointWaitsForItsWheelBodyAndSwitchesWithItsComponent) {
    track();
    SceneObject* cart = object("Cart", {0, 2});
    body(cart, 5);
    box(cart, {2, 0.5f});
    auto* joint = cart->AddComponent<WheelJoint2D>();
    joint->setAnchor({0, -0.6f});
    SceneObject* wheel = object("Wheel", {0, -0.6f}, cart);
    // The wheel is switched off before its body is added, so the joint is given a body that is not
    // in the world yet and has to remember it.
    wheel->SetActive(false);
    circle(wheel, 0.3f);
    joint->setConnectedBody(wheel->AddComponent<Rigidbody2D>());
    EXPECT_FALSE(joint->isConnected()) << "the wheel's body is not in the world while it is off";
    wheel->SetActive(true);
    frames(1);
    EXPECT_TRUE(joint->isConnected());
    // Switching the component acts within the call: no frame runs between these lines and their
    // checks.
    joint->setEnabled(false);
    EXPECT_FALSE(joint->isConnected());
    EXPECT_EQ(world().engineJointCount(), 0);
    joint->setEnabled(true);
    EXPECT_TRUE(joint->isConnected());
    // Measured in the wheel's space. The anchor (0, -0.6) is also the wheel's local position, so
    // it falls on the wheel's centre, and connecting again must find the same point.
    EXPECT_NEAR(joint->connectedAnchor().x, 0.0f, 1e-4f);
    EXPECT_NEAR(joint->connectedAnchor().y, 0.0f, 1e-3f);
}

}  // namespace
