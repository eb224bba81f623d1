// Bodies under gravity on static ground: falling, settling, rolling, and what shapes they meet.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"

using namespace sc;

namespace {

using FallAndRollTest = sc::test::PhysicsFixture;

TEST_F(FallAndRollTest, WorldHasEarthGravityAndComesWithTheFirstComponent) {
    EXPECT_EQ(runtime.subsystem<Physics3DWorld>(), nullptr);
    box(Vec3(0, 5, 0));
    ASSERT_NE(runtime.subsystem<Physics3DWorld>(), nullptr);
    EXPECT_EQ(runtime.subsystem<Physics3DWorld>()->gravity(), Vec3(0, -9.81f, 0));
}

TEST_F(FallAndRollTest, BoxFallsFreelyThenSettlesOnTheGround) {
    ground(0);
    SceneObject* b = box(Vec3(0, 5, 0));
    auto* body = b->GetComponent<Rigidbody>();

    run(0.5f);  // free fall: y = 5 − g t² / 2 (Bullet's integrator is a step ahead: within 5 cm)
    EXPECT_NEAR(b->transform().position().y, 5 - 0.5f * 9.81f * 0.25f, 0.05f);
    EXPECT_LT(body->velocity().y, -4.5f);

    run(4);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.03f);  // resting on its bottom face
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_NEAR(b->transform().position().x, 0, 0.01f);
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    EXPECT_GT(std::abs(glm::dot(b->transform().rotation(), Quat(1, 0, 0, 0))), 0.999f);
}

TEST_F(FallAndRollTest, BodyWithoutCollidersFallsThroughEverything) {
    ground(0);
    SceneObject* o = runtime.createObject("Ghost");
    o->transform().setPosition(Vec3(0, 1, 0));
    auto* body = o->AddComponent<Rigidbody>();
    run(1);
    EXPECT_NEAR(o->transform().position().y, 1 - 0.5f * 9.81f, 0.1f);
    EXPECT_NEAR(body->velocity().y, -9.81f, 1e-3f);
}

TEST_F(FallAndRollTest, ScaledObjectsCollideWithTheirScaledShape) {
    SceneObject* floor = ground(0, Vec3(1, 1, 1));
    floor->transform().setLocalScale(Vec3(40, 2, 40));  // top now at y = 0.5
    SceneObject* b = box(Vec3(0, 4, 0));
    b->transform().setLocalScale(Vec3(1, 3, 1));  // 3 m tall, set after creation
    run(3);
    EXPECT_NEAR(b->transform().position().y, 0.5f + 1.5f, 0.03f);
}

TEST_F(FallAndRollTest, BallRollsDownASlopeTurningAsItGoes) {
    const float slope = 10;  // degrees; the surface rises towards +x
    SceneObject* floor = ground(0);
    floor->transform().setEulerAngles(Vec3(0, 0, slope));
    const float r = 0.5f;
    // Touching the surface above x = 0, which the 1 m thick ground's tilt lifts a little.
    const float c = std::cos(glm::radians(slope));
    const Vec3 start = Vec3(0, 0.5f / c - 0.5f + r / c, 0);
    SceneObject* b = ball(start, r);
    auto* body = b->GetComponent<Rigidbody>();

    run(1);
    const Vec3 moved = b->transform().position() - start;
    EXPECT_LT(moved.x, -0.3f);  // downhill
    // Rolling without slipping: spin about +z of v / r, and the turn matches the distance.
    EXPECT_NEAR(body->angularVelocity().z * r, -body->velocity().x, 0.05f * std::abs(body->velocity().x));
    const Quat turn = b->transform().rotation();
    const float angle = 2 * std::acos(std::min(1.0f, std::abs(turn.w)));
    EXPECT_NEAR(angle, glm::length(moved) / r, 0.1f * glm::length(moved) / r);
    EXPECT_GT(std::abs(glm::axis(turn).z), 0.99f);
}

TEST_F(FallAndRollTest, KinematicAndGravityFreeBodiesHoldStill) {
    SceneObject* k = box(Vec3(0, 5, 0));
    k->GetComponent<Rigidbody>()->isKinematic = true;
    SceneObject* f = box(Vec3(3, 5, 0));
    f->GetComponent<Rigidbody>()->useGravity = false;
    run(1);
    EXPECT_EQ(k->transform().position(), Vec3(0, 5, 0));
    EXPECT_NEAR(f->transform().position().y, 5, 1e-4f);

    f->GetComponent<Rigidbody>()->useGravity = true;
    run(0.5f);
    EXPECT_LT(f->transform().position().y, 4);
}

TEST_F(FallAndRollTest, KinematicPlatformCarriesWhatLandsOnIt) {
    SceneObject* platform = box(Vec3(0, 0, 0), Vec3(6, 1, 6));
    platform->GetComponent<Rigidbody>()->isKinematic = true;
    platform->transform().setPosition(Vec3(0, 3, 0));  // moved by game code
    SceneObject* b = box(Vec3(0, 6, 0));
    run(2);
    EXPECT_NEAR(b->transform().position().y, 3.5f + 0.5f, 0.03f);
}

TEST_F(FallAndRollTest, DynamicBodyMovedByGameCodeContinuesFromThere) {
    SceneObject* b = box(Vec3(0, 50, 0));
    run(0.2f);
    b->transform().setPosition(Vec3(10, 20, 0));
    run(0.02f);
    EXPECT_NEAR(b->transform().position().x, 10, 1e-4f);
    EXPECT_NEAR(b->transform().position().y, 20, 0.1f);
}

// A unit cube as the render module would hand it over: 8 corners, 12 triangles.
bool cubeMesh(const SceneObject&, std::vector<Vec3>& positions, std::vector<std::uint32_t>& indices) {
    for (int i = 0; i < 8; ++i)
        positions.push_back(Vec3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f));
    indices = {0, 1, 3, 0, 3, 2, 4, 7, 5, 4, 6, 7, 0, 4, 5, 0, 5, 1,
               2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    return true;
}

TEST_F(FallAndRollTest, MeshColliderIsATriangleMeshWhenStaticAndAHullOnABody) {
    world().setMeshShapeSource(cubeMesh);
    SceneObject* floor = runtime.createObject("MeshFloor");
    floor->transform().setLocalScale(Vec3(20, 2, 20));  // top at y = 1
    floor->AddComponent<MeshCollider>();

    SceneObject* rock = runtime.createObject("Rock");
    rock->transform().setPosition(Vec3(0, 4, 0));
    rock->transform().setLocalScale(Vec3(2, 2, 2));
    rock->AddComponent<MeshCollider>();
    rock->AddComponent<Rigidbody>();
    run(3);
    // The hull keeps Bullet's 4 cm margin outside the points.
    EXPECT_NEAR(rock->transform().position().y, 1 + 1, 0.07f);
}

TEST_F(FallAndRollTest, MeshColliderWithoutMeshDataIsABoxOfItsBounds) {
    SceneObject* floor = runtime.createObject("Floor");
    floor->AddComponent<MeshCollider>()->bounds = Vec3(20, 2, 20);  // top at y = 1
    SceneObject* b = box(Vec3(0, 4, 0));
    run(3);
    EXPECT_NEAR(b->transform().position().y, 1.5f, 0.03f);
}

}  // namespace
