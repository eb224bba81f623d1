#include <gtest/gtest.h>

#include "platform/core/Runtime.h"

using namespace sc;

namespace {
void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(TransformTest, EulerAnglesApplyZThenXThenY) {
    // z 90 turns +x to +y; then x 90 turns +y to +z.
    const Quat q = quatFromEuler(Vec3(90, 0, 90));
    expectNear(q * Vec3(1, 0, 0), Vec3(0, 0, 1));
    const struct { Vec3 euler; } cases[] = {{{10, 20, 30}}, {{0, 270, 0}}, {{45, 0, 350}}, {{300, 120, 15}}};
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
    expectNear(child->transform().position(), Vec3(10, 1, 0));
    expectNear(child->transform().right(), Vec3(0, 1, 0));

    child->transform().SetParent(nullptr);
    expectNear(child->transform().position(), Vec3(10, 1, 0));
    expectNear(child->transform().right(), Vec3(0, 1, 0));
    EXPECT_EQ(runtime.Find("C"), child);
    EXPECT_EQ(runtime.Find("P/C"), nullptr);
}

TEST(TransformTest, LookAtTurnsForwardTowardsThePoint) {
    Runtime runtime;
    SceneObject* o = runtime.createObject("O");
    o->transform().setPosition(Vec3(1, 2, 3));
    o->transform().LookAt(Vec3(1, 2, 13));
    expectNear(o->transform().forward(), Vec3(0, 0, 1));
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
    child->transform().setLocalPosition(Vec3(0, 0, 0));
    EXPECT_GT(child->transform().worldVersion(), afterParent);
}
