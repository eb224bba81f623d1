// The physics components as level files set them up.
#include <cmath>

#include "Physics2DFixture.h"
#include "platform/core/Log.h"
#include "tests/platform/core/ContentFixture.h"

using namespace sc;

namespace {

// Writes scenes as JSON, loads them and runs them, to show that values in a file reach the bodies,
// colliders and joints and act there. The first test reads a cart and its motor wheel back, then
// lets it drop and roll and compares its place with sums made from the file. The parameterized
// test loads bodies whose scale takes them beyond float range and expects finite positions, one
// error line and a world that goes on after the body is destroyed.
TEST(SceneFileTest, BodiesCollidersAndJointsComeFromTheFile) {
    registerPhysics2DTypes();
    sc::test::ContentFixture files;
    // The joint refers to its wheel by path although the wheel comes later in the text, as a child
    // of the same cart, so this also covers a reference that points forward.
    files.scene("Yard", R"({"objects": [
        {"name": "Ground", "components": [{"type": "BoxCollider2D", "size": [20, 1], "friction": 0.8}]},
        {"name": "Cart", "position": [0, 3, 0], "components": [
            {"type": "Rigidbody2D", "bodyType": "Dynamic", "mass": 3, "drag": 0.1, "freezeRotation": true},
            {"type": "PolygonCollider2D", "points": [[-1, 0], [1, 0], [1, 0.5], [0, 1], [-1, 0.5]]},
            {"type": "BoxCollider2D", "isTrigger": true, "enabled": false},
            {"type": "WheelJoint2D", "connectedBody": {"ref": "Cart/Wheel"}, "anchor": [0, -0.5],
             "useMotor": true, "motor": {"motorSpeed": -90, "maxMotorTorque": 50},
             "suspension": {"frequency": 3, "dampingRatio": 0.5, "angle": 90}}],
         "children": [{"name": "Wheel", "position": [0, -0.5, 0], "components": [
            {"type": "Rigidbody2D", "mass": 2}, {"type": "CircleCollider2D", "radius": 0.3}]}]},
        {"name": "Hook", "position": [5, 5, 0], "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}]}
    ]})");
    Runtime runtime({files.dir()});
    runtime.loadSceneNow("Yard");

    auto* cart = runtime.Find("Cart")->GetComponent<Rigidbody2D>();
    EXPECT_EQ(cart->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(cart->mass(), 3);
    EXPECT_FLOAT_EQ(cart->drag(), 0.1f);
    EXPECT_TRUE(cart->freezeRotation());
    auto* trigger = runtime.Find("Cart")->GetComponent<BoxCollider2D>();
    EXPECT_FALSE(trigger->enabled());
    // A disabled collider keeps its component but has no shapes, so this trigger plays no part in
    // the steps or in the ray cast below.
    EXPECT_FALSE(trigger->hasShapes());
    auto* joint = runtime.Find("Cart")->GetComponent<WheelJoint2D>();
    EXPECT_TRUE(joint->isConnected()) << "made as soon as the wheel's body woke";
    EXPECT_FLOAT_EQ(joint->motor().motorSpeed, -90);
    EXPECT_FLOAT_EQ(joint->suspension().frequency, 3);
    EXPECT_EQ(runtime.Find("Hook")->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);

    // A hundred steps are two seconds, in which the cart has to drop from y = 3, settle on its
    // spring and start to roll.
    for (int i = 0; i < 100; ++i)
        runtime.frame(sc::test::kStep);
    // Ground top 0.5, wheel radius 0.3, wheel 0.5 under the cart, a little spring sag.
    EXPECT_NEAR(runtime.Find("Cart")->transform().position().y, 1.3f, 0.15f);
    // A kinematic body is not pulled by gravity, so the hook stays exactly where the file put it.
    EXPECT_FLOAT_EQ(runtime.Find("Hook")->transform().position().y, 5);
    const Vec3 cartAt = runtime.Find("Cart")->transform().position();
    EXPECT_GT(cartAt.x, 0.2f) << "the motor rolls the cart to the right";
    // The polygon's highest corner is (0, 1) in the cart's space, and the frozen rotation keeps it
    // straight above the cart's origin, so a ray from above lands 1 over the cart.
    EXPECT_NEAR(Physics2D::Raycast({cartAt.x, 10}, {0, -1}, 20).point.y, cartAt.y + 1, 0.02f);
}

}  // namespace

// Found by the content fuzzer: values beyond float range made the engine's pose infinite or NaN,
// and the engine's own checks then aborted the program when the body was rebuilt or destroyed.
struct RangeCase {
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char* name;
    // Path as Find takes it, with a slash between parent and child.
    const char* path;
    // Pasted between the brackets of the scene's object array, so it must be valid JSON there.
    const char* objects;
};

class OutOfRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(OutOfRangeTest, BodiesBeyondFloatRangeStopAndTheWorldKeepsRunning) {
    registerPhysics2DTypes();
    sc::test::ContentFixture files;
    files.scene("Far", std::string(R"({"objects": [)") + GetParam().objects + "]}");
    std::vector<std::string> errors;
    sc::log::setCapture([&](sc::LogLevel level, std::string_view line) {
        if (level == sc::LogLevel::Error) errors.emplace_back(line);
    });
    {
        // The runtime lives in an inner scope so that it is torn down while the capture is still
        // on: an error logged during teardown would count too.
        Runtime runtime({files.dir()});
        runtime.loadSceneNow("Far");
        for (int i = 0; i < 10; ++i)
            runtime.frame(sc::test::kStep);
        SceneObject* body = runtime.Find(GetParam().path);
        ASSERT_NE(body, nullptr);
        // The local position is read because a world position may have no float value at all:
        // under a parent scaled by 1e30, a child at 1e30 would be at 1e60, while a float ends near
        // 3.4e38.
        const Vec3 at = body->transform().localPosition();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << at.x << ", " << at.y;
        // The extra frame lets the removal go through and steps the world without the body.
        runtime.Destroy(body);
        runtime.frame(sc::test::kStep);
    }
    sc::log::setCapture(nullptr);
    ASSERT_EQ(errors.size(), 1u) << "one line per body, not one per step";
    EXPECT_NE(errors.front().find("range of numbers"), std::string::npos) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutOfRangeTest,
    // A mass of 1e38 and a radius of 1e20 were cases here too; content now refuses them at load
    // (PhysicsRangeTest), so only a scale can still carry a body beyond float range.
    ::testing::Values(
        RangeCase{"HugeScale", "Body", R"({"name": "Body", "scale": [1e-30, 1e30, 1], "components": [
                                    {"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}]})"},
        RangeCase{"BeyondRangeUnderAParent", "Giant/Body",
                  R"({"name": "Giant", "scale": 1e30, "children": [{"name": "Body", "position": [1e30, 0, 0],
                      "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]}]})"}),
    [](const auto& info) { return std::string(info.param.name); });
