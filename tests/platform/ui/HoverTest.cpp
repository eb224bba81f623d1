// The mouse over 3D objects: the probe gets a ray from the main camera through the mouse, and
// OnMouseEnter/Exit follow what it picks, unless the mouse is over the UI.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2DTypes.h"

using namespace sc;
using sc::test::Listener;

namespace {

class HoverTest : public ::testing::Test, public sc::test::UiFixture {};

TEST_F(HoverTest, TheProbeGetsTheCameraRayAndEnterExitFollowItsPick) {
    auto* camera = runtime.createObject("Main Camera")->AddComponent<Camera>();
    camera->transform().setPosition(Vec3(0, 0, -10));
    SceneObject* crate = runtime.createObject("Crate");
    auto* listener = crate->AddComponent<Listener>();
    CameraRay seen;
    // The crate fills the plane z = 0 within 1 unit of the origin.
    ui.setHoverProbe([&](const CameraRay& ray) -> SceneObject* {
        seen = ray;
        const float t = -ray.origin.z / ray.direction.z;
        const Vec3 p = ray.origin + ray.direction * t;
        return std::abs(p.x) < 1 && std::abs(p.y) < 1 ? crate : nullptr;
    });
    ui.hover3d(Vec2(960, 540), false);  // the middle of the screen
    EXPECT_NEAR(seen.direction.z, 1.0f, 1e-4f);
    EXPECT_NEAR(seen.origin.x, 0.0f, 1e-4f);
    ui.hover3d(Vec2(970, 540), false);
    ui.hover3d(Vec2(1900, 540), false);
    ui.hover3d(Vec2(960, 540), false);
    ui.hover3d(Vec2(960, 540), true);  // a panel came up in front
    EXPECT_EQ(listener->events,
              (std::vector<std::string>{"mouseEnter", "mouseExit", "mouseEnter", "mouseExit"}));
}

TEST_F(HoverTest, TheDefaultProbePicksTheNearest2DColliderUnderTheMouse) {
    registerPhysics2DTypes();
    auto* camera = runtime.createObject("Main Camera")->AddComponent<Camera>();
    camera->transform().setPosition(Vec3(0, 0, -10));
    auto crate = [&](const char* name, float z) {
        SceneObject* o = runtime.createObject(name);
        o->transform().setPosition(Vec3(0, 0, z));
        o->AddComponent<BoxCollider2D>()->setSize(Vec2(2, 2));
        return o->AddComponent<Listener>();
    };
    Listener* back = crate("Back", 5);
    Listener* front = crate("Front", 0);
    runtime.frame(0.02f);
    ui.hover3d(Vec2(960, 540), false);
    EXPECT_EQ(front->events, std::vector<std::string>{"mouseEnter"});
    EXPECT_TRUE(back->events.empty());
    front->gameObject().SetActive(false);
    ui.hover3d(Vec2(960, 540), false);
    EXPECT_EQ(back->events, std::vector<std::string>{"mouseEnter"});
    ui.hover3d(Vec2(100, 100), false);  // off to the corner: nothing there
    EXPECT_EQ(back->events, (std::vector<std::string>{"mouseEnter", "mouseExit"}));
}

}  // namespace
