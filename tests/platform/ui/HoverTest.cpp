// The mouse over 3D objects: the probe gets a ray from the main camera through the mouse, and
// OnMouseEnter/Exit follow what it picks, unless the mouse is over the UI.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2DTypes.h"
#include "platform/ui/ColliderHoverProbe.h"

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

// The probe reads the 2D world's collider list, whose order is the order colliders were enabled
// in, shuffled by removals; the answer must still be the scene walk's: among colliders at the same
// distance, the first in hierarchy order.
class HoverProbeOrderTest : public HoverTest {
  protected:
    HoverProbeOrderTest() { registerPhysics2DTypes(); }

    SceneObject* box(const char* name, SceneObject* parent = nullptr, float z = 0) {
        SceneObject* o = runtime.createObject(name, parent);
        o->transform().setPosition(Vec3(0, 0, z));
        o->AddComponent<BoxCollider2D>()->setSize(Vec2(2, 2));
        return o;
    }
    std::string picked() {
        runtime.frame(0.02f);
        SceneObject* o = probe(CameraRay{Vec3(0, 0, -10), Vec3(0, 0, 1)});
        return o ? o->name() : "";
    }

    ColliderHoverProbe probe;
};

TEST_F(HoverProbeOrderTest, TiesGoToTheFirstInHierarchyOrderWhateverOrderTheyWereEnabledIn) {
    box("A");
    SceneObject* b = box("B");
    EXPECT_EQ(picked(), "A");
    b->transform().SetSiblingIndex(0);
    EXPECT_EQ(picked(), "B");
    // A child comes after its parent and before the parent's next sibling.
    SceneObject* holder = runtime.createObject("Holder");
    SceneObject* child = box("Child", holder);
    holder->transform().SetSiblingIndex(0);
    EXPECT_EQ(picked(), "Child");
    child->transform().SetParent(b);
    EXPECT_EQ(picked(), "B");
    b->transform().SetAsLastSibling();
    EXPECT_EQ(picked(), "A");
    // Nearer still beats earlier.
    box("Near", nullptr, -5);
    EXPECT_EQ(picked(), "Near");
}

TEST_F(HoverProbeOrderTest, InactiveDisabledAndDestroyedCollidersAreNotPicked) {
    SceneObject* first = box("First");
    SceneObject* second = box("Second");
    SceneObject* third = box("Third");
    box("Fourth");
    first->SetActive(false);
    EXPECT_EQ(picked(), "Second");
    second->GetComponent<BoxCollider2D>()->setEnabled(false);
    EXPECT_EQ(picked(), "Third");
    runtime.Destroy(third);
    // Destroyed this frame, not yet freed: already out of the answer.
    EXPECT_EQ(probe(CameraRay{Vec3(0, 0, -10), Vec3(0, 0, 1)})->name(), "Fourth");
    EXPECT_EQ(picked(), "Fourth");  // and after the free
    first->SetActive(true);
    EXPECT_EQ(picked(), "First");
}

}  // namespace
