/*
 * Checks rotation conventions and the poses of objects in a parent chain. The tests build small
 * hierarchies, change local or world values on one object and read world position, direction and
 * scale from another. No frame is run, so each write has to be visible to the next read.
 */
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"

using namespace sc;

namespace {
// Compares with a small tolerance, because rotations through quaternions leave rounding errors
// that an exact comparison would reject.
void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(TransformTest, EulerAnglesApplyZThenXThenY) {
    // z 90 turns +x to +y; then x 90 turns +y to +z.
    const Quat q = quatFromEuler(Vec3(90, 0, 90));
    // Applied in the other order, x 90 would leave +x where it is and z 90 would turn it to +y, so
    // the result tells the orders apart.
    expectNear(q * Vec3(1, 0, 0), Vec3(0, 0, 1));
    const struct { Vec3 euler; } cases[] = {{{10, 20, 30}}, {{0, 270, 0}}, {{45, 0, 350}}, {{300, 120, 15}}};
    // The angles themselves must come back, not just an equal rotation, so the cases lie from 0 up
    // to 360: 270 must not return as -90.
    for (const auto& c : cases)
        expectNear(eulerFromQuat(quatFromEuler(c.euler)), c.euler);
}

TEST(TransformTest, ChildFollowsParentAndSetParentKeepsWorldPose) {
    Runtime runtime;
    SceneObject* parent = runtime.createObject("P");
    SceneObject* child = runtime.createObject("C", parent);
    parent->transform().setPosition(Vec3(10, 0, 0));
    parent->transform().setEulerAngles(Vec3(0, 0, 90));
    child->transform().setLocalPosition(Vec3(1, 0, 0));
    // The parent's quarter turn about z takes the local offset (1, 0, 0) to (0, 1, 0); adding the
    // parent's (10, 0, 0) gives (10, 1, 0).
    expectNear(child->transform().position(), Vec3(10, 1, 0));
    expectNear(child->transform().right(), Vec3(0, 1, 0));

    // Without a second argument the world pose is kept, so the local values must be rewritten to
    // hold what the parent contributed.
    child->transform().SetParent(nullptr);
    expectNear(child->transform().position(), Vec3(10, 1, 0));
    expectNear(child->transform().right(), Vec3(0, 1, 0));
    EXPECT_EQ(runtime.Find("C"), child);
    // The old path must stop working as soon as the child is a root.
    EXPECT_EQ(runtime.Find("P/C"), nullptr);
}

TEST(TransformTest, LookAtTurnsForwardTowardsThePoint) {
    Runtime runtime;
    SceneObject* o = runtime.createObject("O");
    o->transform().setPosition(Vec3(1, 2, 3));
    o->transform().LookAt(Vec3(1, 2, 13));
    expectNear(o->transform().forward(), Vec3(0, 0, 1));
    // The target lies 10 units along x from (1, 2, 3), so forward becomes +x while up stays +y:
    // the turn adds no roll.
    o->transform().LookAt(Vec3(11, 2, 3));
    expectNear(o->transform().forward(), Vec3(1, 0, 0));
    expectNear(o->transform().up(), Vec3(0, 1, 0));
}

TEST(TransformTest, WorldVersionGrowsWhenAnAncestorMoves) {
    Runtime runtime;
    SceneObject* parent = runtime.createObject("P");
    SceneObject* child = runtime.createObject("C", parent);
    const auto before = child->transform().worldVersion();
    parent->transform().setPosition(Vec3(0, 1, 0));
    const auto afterParent = child->transform().worldVersion();
    EXPECT_GT(afterParent, before);
    // Writes the position the child already has, so the version must grow on the write itself and
    // not only on a changed value.
    child->transform().setLocalPosition(Vec3(0, 0, 0));
    EXPECT_GT(child->transform().worldVersion(), afterParent);
}

// World poses are memoised; each kind of write anywhere on the chain must show at once.
TEST(TransformTest, RememberedWorldPoseFollowsEveryWriteOnTheChain) {
    Runtime runtime;
    SceneObject* top = runtime.createObject("Top");
    SceneObject* mid = runtime.createObject("Mid", top);
    SceneObject* leaf = runtime.createObject("Leaf", mid);
    SceneObject* other = runtime.createObject("Other");
    leaf->transform().setLocalPosition(Vec3(1, 0, 0));
    other->transform().setPosition(Vec3(0, 5, 0));
    // The rows build on each other. After mid's quarter turn, top's scale of 2 stretches the
    // leaf's offset to (10, 2, 0). Passing false to SetParent keeps mid's local pose, so the leaf
    // lands on the new parent at (0, 5, 0) with scale 1, and the last turn of -90 cancels mid's
    // 90.
    const struct {
        const char* write;
        void (*apply)(SceneObject& top, SceneObject& mid, SceneObject& leaf, SceneObject& other);
        Vec3 leafPosition;
        Vec3 leafRight;
        Vec3 leafScale = Vec3(1);
    } cases[] = {
        {"top moves",
         [](auto& t, auto&, auto&, auto&) { t.transform().setPosition(Vec3(10, 0, 0)); },
         {11, 0, 0},
         {1, 0, 0}},
        {"mid turns",
         [](auto&, auto& m, auto&, auto&) { m.transform().setLocalEulerAngles(Vec3(0, 0, 90)); },
         {10, 1, 0},
         {0, 1, 0}},
        {"top scales",
         [](auto& t, auto&, auto&, auto&) { t.transform().setLocalScale(Vec3(2, 2, 2)); },
         {10, 2, 0},
         {0, 1, 0},
         {2, 2, 2}},
        {"leaf moves",
         [](auto&, auto&, auto& l, auto&) { l.transform().setLocalPosition(Vec3(0, 0, 0)); },
         {10, 0, 0},
         {0, 1, 0},
         {2, 2, 2}},
        {"mid changes parent",
         [](auto&, auto& m, auto&, auto& o) { m.transform().SetParent(&o, false); },
         {0, 5, 0},
         {0, 1, 0}},
        {"new parent turns",
         [](auto&, auto&, auto&, auto& o) { o.transform().setEulerAngles(Vec3(0, 0, -90)); },
         {0, 5, 0},
         {1, 0, 0}},
    };
    // The reads come first on purpose: with nothing remembered, a write that failed to invalidate
    // the stored pose would go unnoticed.
    for (const auto& c : cases) {
        (void)leaf->transform().localToWorld();  // remembered before the write
        (void)leaf->transform().rotation();
        (void)leaf->transform().lossyScale();
        c.apply(*top, *mid, *leaf, *other);
        SCOPED_TRACE(c.write);
        expectNear(leaf->transform().position(), c.leafPosition);
        expectNear(leaf->transform().right(), c.leafRight);
        // Column 3 of the matrix holds the translation, so this checks the matrix as well as the
        // position read separately above.
        expectNear(Vec3(leaf->transform().localToWorld()[3]), c.leafPosition);
        expectNear(leaf->transform().lossyScale(), c.leafScale);
    }
}
