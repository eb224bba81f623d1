// Camera lookups and screen mapping: the main camera, and world points to screen pixels and back.
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/render/RenderTypes.h"

using namespace sc;

namespace {

TEST(CameraTest, MainIsTheLowestDepthCameraThatIsOn) {
    registerRenderTypes();
    Runtime runtime;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* ui = runtime.createObject("UI Camera")->AddComponent<Camera>();
    ui->depth = 1;
    auto* world = runtime.createObject("Main Camera")->AddComponent<Camera>();
    // The lower depth goes to the camera made second, so simply returning the first one made would
    // fail.
    world->depth = -1;
    EXPECT_EQ(Camera::main(), world);
    world->setEnabled(false);
    EXPECT_EQ(Camera::main(), ui);
    // A camera on an inactive object counts as off, just like a disabled component.
    ui->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraTest, WorldToScreenAndBackMeetAndTheCentreLooksAhead) {
    registerRenderTypes();
    Runtime runtime;
    const Vec2 screen(1280, 720);
    for (bool orthographic : {false, true}) {
        auto* cam = runtime.createObject("Cam")->AddComponent<Camera>();
        cam->orthographic = orthographic;
        cam->transform().setPosition(Vec3(2, 1, -10));
        // The point shares the camera's x and y, so it lands on the middle of 1280 x 720, and z
        // carries its distance along the view, 0 - (-10) = 10.
        const Vec3 p = cam->WorldToScreenPoint(Vec3(2, 1, 0), screen);
        EXPECT_NEAR(p.x, 640.0f, 1e-2f);
        EXPECT_NEAR(p.y, 360.0f, 1e-2f);
        EXPECT_NEAR(p.z, 10.0f, 1e-4f);
        // This point is off the axis and 13 units deep. A pixel alone only fixes a ray, so the way
        // back relies on the depth that WorldToScreenPoint left in z.
        const Vec3 world(4.5f, -0.5f, 3.0f);
        const Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world, screen), screen);
        EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f)
            << (orthographic ? "orthographic" : "perspective");
        const CameraRay ray = cam->ScreenPointToRay(Vec2(640, 360), screen);
        EXPECT_NEAR(ray.direction.z, 1.0f, 1e-5f);
        // Up on the screen is up in the world.
        EXPECT_GT(cam->WorldToScreenPoint(Vec3(2, 3, 0), screen).y, 360.0f);
    }
}

}  // namespace
