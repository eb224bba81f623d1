// Which body a collider's shapes sit on, and how they follow switches, scale and destruction.
#include <string>
#include <vector>

#include "Physics2DFixture.h"
#include "platform/core/Log.h"
#include "platform/physics2d/EdgeCollider2D.h"

using namespace sc;

namespace {

// Places colliders on objects with and without bodies, then asks through rays, bounds and the
// attached body where their shapes ended up. A collider goes to the nearest body on its own object
// or above it, and stands as a static shape when there is none. Switching a collider off or
// destroying it shows in queries at once, while a changed scale or local position is checked after
// one more step. The ray helper looks from y = 50 down to y = -50 and holds only if the given
// collider is the first one hit.
struct ColliderTest : sc::test::Physics2DFixture {
    // Whether a downward ray from high above x hits `c` first.
    static bool rayFindsFromAbove(float x, const Collider2D* c) {
        return Physics2D::Raycast({x, 50}, {0, -1}, 100).collider == c;
    }
};

TEST_F(ColliderTest, ColliderSitsOnTheNearestBodyInItselfOrItsParents) {
    SceneObject* truck = object("Truck", {0, 0});
    Rigidbody2D* truckBody = body(truck, 10);
    SceneObject* cab = object("Cab", {1, 1}, truck);
    BoxCollider2D* cabCollider = box(cab, {1, 1});
    SceneObject* wheel = object("Wheel", {-1, -1}, truck);
    Rigidbody2D* wheelBody = body(wheel);
    // The hub has two bodies above it, the wheel's and the truck's; the nearer one must win.
    SceneObject* hub = object("Hub", {0, 0}, wheel);
    CircleCollider2D* hubCollider = circle(hub, 0.4f);
    SceneObject* sign = object("Sign", {5, 0});
    BoxCollider2D* signCollider = box(sign, {1, 1});

    EXPECT_EQ(cabCollider->attachedRigidbody(), truckBody);
    EXPECT_EQ(hubCollider->attachedRigidbody(), wheelBody);
    EXPECT_EQ(signCollider->attachedRigidbody(), nullptr);
    // Having no body does not mean having no shapes: the sign is still there to be hit.
    EXPECT_TRUE(signCollider->hasShapes());
    // The truck's mass stays as set; its centre moves to its only shape.
    EXPECT_FLOAT_EQ(truckBody->mass(), 10.0f);
    EXPECT_NEAR(truckBody->worldCenterOfMass().x, 1.0f, 1e-4f);
    EXPECT_NEAR(truckBody->worldCenterOfMass().y, 1.0f, 1e-4f);
}

TEST_F(ColliderTest, BodyAddedAfterItsCollidersTakesThemOver) {
    SceneObject* crate = object("Crate", {0, 3});
    BoxCollider2D* own = box(crate, {1, 1});
    SceneObject* lid = object("Lid", {0, 0.6f}, crate);
    BoxCollider2D* lidCollider = box(lid, {1, 0.2f});
    ASSERT_EQ(own->attachedRigidbody(), nullptr);

    Rigidbody2D* rb = body(crate);
    EXPECT_EQ(own->attachedRigidbody(), rb);
    EXPECT_EQ(lidCollider->attachedRigidbody(), rb);
    frames(10);
    // Ten steps of falling take the lid from 3.6 to about 3.384.
    EXPECT_LT(lid->transform().position().y, 3.6f) << "the lid falls with the crate";
    EXPECT_NEAR(lid->transform().position().y - crate->transform().position().y, 0.6f, 1e-4f);
}

TEST_F(ColliderTest, SwitchingAColliderOffRemovesItsShapesAtOnce) {
    SceneObject* post = object("Post", {0, 0});
    BoxCollider2D* c = box(post, {1, 1});
    ASSERT_TRUE(rayFindsFromAbove(0, c));

    c->setEnabled(false);
    EXPECT_FALSE(c->hasShapes());
    // No frame runs between the switch and this ray, so the shapes have to go within setEnabled. A
    // hit converts to false when nothing was struck.
    EXPECT_FALSE(Physics2D::Raycast({0, 50}, {0, -1}, 100));
    c->setEnabled(true);
    EXPECT_TRUE(rayFindsFromAbove(0, c));

    post->SetActive(false);
    EXPECT_FALSE(Physics2D::Raycast({0, 50}, {0, -1}, 100));
    // Moved while inactive, so the shapes must be built from the current transform on return, not
    // from where they stood before.
    post->transform().setPosition(Vec3(4, 0, 0));
    post->SetActive(true);
    EXPECT_TRUE(rayFindsFromAbove(4, c)) << "it comes back where its object is now";
}

TEST_F(ColliderTest, DestroyedColliderIsGoneForQueriesBeforeDestroysFlush) {
    SceneObject* post = object("Post", {0, 0});
    BoxCollider2D* c = box(post, {1, 1});
    runtime.Destroy(c);
    // The component still exists until the frame below flushes the destroys, so the physics has to
    // drop it earlier.
    EXPECT_FALSE(Physics2D::Raycast({0, 50}, {0, -1}, 100));
    frames(1);
    EXPECT_EQ(post->GetComponent<BoxCollider2D>(), nullptr);
    EXPECT_EQ(world().colliderCount(), 0u);
    // With the last collider gone, no engine body may be left behind for static shapes.
    EXPECT_EQ(world().engineBodyCount(), 0);
}

TEST_F(ColliderTest, ShapesTakeTheObjectsScale) {
    SceneObject* parent = object("Parent", {0, 0});
    parent->transform().setLocalScale(Vec3(2, 1, 1));
    SceneObject* plank = object("Plank", {3, 0}, parent);
    plank->transform().setLocalScale(Vec3(1, 3, 1));
    BoxCollider2D* plankCollider = box(plank, {1, 1});
    SceneObject* ball = object("Ball", {10, 0});
    ball->transform().setLocalScale(Vec3(2, 1, 1));
    CircleCollider2D* ballCollider = circle(ball, 0.5f);

    // Polygons keep a skin of 0.01 around them.
    EXPECT_NEAR(plankCollider->bounds().size().x, 2.02f, 1e-3f);
    EXPECT_NEAR(plankCollider->bounds().size().y, 3.02f, 1e-3f);
    EXPECT_NEAR(plankCollider->bounds().center().x, 6.0f, 1e-3f);
    // A circle cannot become an ellipse, so it takes the larger scale on both axes: 0.5 * 2 is a
    // radius of 1 and a size of 2.
    EXPECT_NEAR(ballCollider->bounds().size().x, 2.0f, 1e-4f);
    EXPECT_NEAR(ballCollider->bounds().size().y, 2.0f, 1e-4f);

    ball->transform().setLocalScale(Vec3(1, 1, 1));
    frames(1);
    EXPECT_NEAR(ballCollider->bounds().size().x, 1.0f, 1e-4f);
}

TEST_F(ColliderTest, ColliderMovedOnItsBodyIsRebuiltThere) {
    SceneObject* truck = object("Truck", {0, 0});
    Rigidbody2D* rb = body(truck);
    // Keeps the truck at the origin, so the blade's local x of 3 is its world x too.
    rb->setGravityScale(0);
    SceneObject* blade = object("Blade", {1, 0}, truck);
    BoxCollider2D* c = box(blade, {0.5f, 0.5f});
    blade->transform().setLocalPosition(Vec3(3, 0, 0));
    frames(1);
    EXPECT_NEAR(c->bounds().center().x, 3.0f, 1e-3f);
    EXPECT_EQ(c->attachedRigidbody(), rb);
}

TEST_F(ColliderTest, DestroyingTheBodyLeavesItsCollidersStaticInPlace) {
    ground(0.5f);
    SceneObject* crate = object("Crate", {0, 5});
    BoxCollider2D* c = box(crate, {1, 1});
    Rigidbody2D* rb = body(crate);
    frames(10);
    const float y = crate->transform().position().y;
    runtime.Destroy(rb);
    frames(20);
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    EXPECT_TRUE(c->hasShapes());
    // The crate was at about 4.784, well above the ground, so only its having become static can
    // hold it there.
    EXPECT_FLOAT_EQ(crate->transform().position().y, y);
    EXPECT_TRUE(rayFindsFromAbove(0, c));
    EXPECT_EQ(world().bodyCount(), 0u);
}

TEST_F(ColliderTest, TriggersCarryNoMassAndEdgesAreSolidOnBothSides) {
    SceneObject* truck = object("Truck", {0, 0});
    Rigidbody2D* rb = body(truck, 4);
    box(truck, {2, 1});
    SceneObject* sensor = object("Sensor", {5, 0}, truck);
    box(sensor, {1, 1}, true);
    // A sensor counted at equal density would pull the centre to 5 * 1 / (2 + 1), about 1.67.
    EXPECT_NEAR(rb->worldCenterOfMass().x, 0.0f, 1e-4f);

    SceneObject* wire = object("Wire", {0, -10});
    auto* edge = wire->AddComponent<EdgeCollider2D>();
    edge->setPoints({{-5, 0}, {0, 1}, {5, 0}});
    // Starts below the truck, which would otherwise be in the way.
    RaycastHit2D down = Physics2D::Raycast({0, -5}, {0, -1}, 20);
    RaycastHit2D up = Physics2D::Raycast({2.5f, -20}, {0, 1}, 20);
    EXPECT_EQ(down.collider, edge);
    EXPECT_NEAR(down.point.y, -9.0f, 1e-4f);
    EXPECT_EQ(up.collider, edge);
    // The wire is at y = -10. At x = 2.5 the ray meets the slope from (0, 1) to (5, 0) halfway, at
    // a local height of 0.5.
    EXPECT_NEAR(up.point.y, -9.5f, 1e-4f);
}

TEST_F(ColliderTest, PointAndBoundsQuestionsAnswerForTheShapes) {
    SceneObject* post = object("Post", {2, 0});
    BoxCollider2D* c = box(post, {2, 1});
    // The box covers x from 1 to 3 and y from -0.5 to 0.5.
    EXPECT_TRUE(c->OverlapPoint({2.9f, 0.4f}));
    EXPECT_FALSE(c->OverlapPoint({3.1f, 0}));
    const Bounds2D b = c->bounds();
    EXPECT_TRUE(b.contains({1.1f, -0.45f}));
    EXPECT_FALSE(b.contains({0.9f, 0}));
    // The argument lists a low and a high corner. With the skin, the post ends at x = 3.01, so a
    // box beginning at 2.9 overlaps it and one beginning at 3.5 does not.
    EXPECT_TRUE(b.intersects({{2.9f, 0.4f}, {5, 5}}));
    EXPECT_FALSE(b.intersects({{3.5f, 0}, {5, 5}}));
    EXPECT_NEAR(b.extents().x, 1.01f, 1e-4f);
}

TEST_F(ColliderTest, CrossingOutlineIsReportedWithTheObjectsPath) {
    std::vector<std::string> errors;
    log::setCapture([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    SceneObject* sign = object("Sign", {0, 0}, object("Yard", {0, 0}));
    // In this order the edge from (0, 0) to (2, 2) cuts the edge from (2, 0) to (0, 2) at (1, 1).
    sign->AddComponent<PolygonCollider2D>()->setPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    // The capture refers to the local vector, so it must go before the assertion below, which can
    // leave the test early.
    log::setCapture(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Yard/Sign: PolygonCollider2D outline crosses itself"), std::string::npos)
        << errors[0];
}

}  // namespace
