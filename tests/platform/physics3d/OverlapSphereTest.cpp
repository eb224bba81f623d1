// Sphere overlap and ray queries: exact shapes, layer masks, and a stable order.
#include <gtest/gtest.h>

#include <string>

#include "PhysicsFixture.h"

using namespace sc;

namespace {

struct OverlapSphereTest : sc::test::PhysicsFixture {
    // Named colliders on layers 0, 8 and 9; see each line for what makes it interesting.
    OverlapSphereTest() {
        place("Cube", Vec3(0, 0, 0), 0)->AddComponent<BoxCollider>();
        SceneObject* ball = place("Ball", Vec3(3, 0, 0), 8);
        ball->AddComponent<SphereCollider>();
        ball->AddComponent<Rigidbody>()->useGravity = false;
        // Centre 10 m away, near face 3 m away.
        place("Wall", Vec3(0, 0, 10), 9)->AddComponent<BoxCollider>()->size = Vec3(2, 2, 14);
        // Turned 45° about y, so its bounding box reaches to 1.68 m but its face stays 2.68 m away.
        SceneObject* diamond = place("Diamond", Vec3(2.6f, 0, 2.6f), 0);
        diamond->transform().setEulerAngles(Vec3(0, 45, 0));
        diamond->AddComponent<BoxCollider>()->size = Vec3(2, 2, 2);
        // A collider on a child of a body, 6 m below.
        SceneObject* cart = place("Cart", Vec3(0, -8, 0), 8);
        cart->AddComponent<Rigidbody>()->useGravity = false;
        SceneObject* load = runtime.createObject("Load", cart);
        load->setLayer(8);
        load->transform().setLocalPosition(Vec3(0, 1.5f, 0));
        load->AddComponent<SphereCollider>();
    }
    SceneObject* place(const std::string& name, const Vec3& at, int layer) {
        SceneObject* o = runtime.createObject(name);
        o->transform().setPosition(at);
        o->setLayer(layer);
        return o;
    }
    std::string names(const Vec3& centre, float radius, LayerMask mask) {
        std::string out;
        for (Collider* c : overlap(centre, radius, mask))
            out += (out.empty() ? "" : " ") + c->gameObject().name();
        return out;
    }
};

struct Query {
    Vec3 centre;
    float radius;
    std::uint32_t mask;
    std::string found;
};

TEST_F(OverlapSphereTest, FindsCollidersWhoseShapesMeetTheSphereOnTheMaskedLayers) {
    const std::uint32_t all = 0xFFFFFFFFu;
    const std::vector<Query> cases = {
        {{0, 0, 0}, 0.1f, all, "Cube"},
        {{0, 0, 0}, 2.0f, all, "Cube"},  // the diamond's bounding box is nearer, its face is not
        {{0, 0, 0}, 2.6f, all, "Cube Ball"},
        {{0, 0, 0}, 2.8f, all, "Cube Ball Diamond"},
        {{0, 0, 0}, 3.1f, all, "Cube Ball Wall Diamond"},
        {{0, 0, 0}, 3.1f, 1u << 8, "Ball"},
        {{0, 0, 0}, 3.1f, (1u << 9) | 1u, "Cube Wall Diamond"},
        {{0, 0, 0}, 6.1f, 1u << 8, "Ball Load"},
        {{0, 0, 0}, 100, 0, ""},
        {{0, -6.5f, 0}, 0.2f, all, "Load"},  // inside the child's sphere
        {{5, 5, 5}, 1, all, ""},
    };
    for (const Query& q : cases)
        EXPECT_EQ(names(q.centre, q.radius, LayerMask{q.mask}), q.found)
            << "radius " << q.radius << " mask " << q.mask;
}

TEST_F(OverlapSphereTest, ChildColliderReportsTheBodyItMovesWith) {
    std::vector<Collider*> found = overlap(Vec3(0, -6.5f, 0), 0.2f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->attachedRigidbody(), runtime.Find("Cart")->GetComponent<Rigidbody>());
    EXPECT_EQ(overlap(Vec3(0, 0, 0), 0.1f)[0]->attachedRigidbody(), nullptr);
}

TEST_F(OverlapSphereTest, SeesMovesAtOnceAndFollowsBodiesAfterSteps) {
    runtime.Find("Cube")->transform().setPosition(Vec3(0, 20, 0));  // a static collider moved by code
    EXPECT_EQ(names(Vec3(0, 20, 0), 0.1f, LayerMask::everything()), "Cube");
    runtime.Find("Ball")->GetComponent<Rigidbody>()->setVelocity(Vec3(0, 0, -10));
    run(1);
    EXPECT_EQ(names(Vec3(3, 0, -10), 0.1f, LayerMask::everything()), "Ball");
    EXPECT_EQ(names(Vec3(0, 20, 0), 0.1f, LayerMask::everything()), "Cube");
}

TEST_F(OverlapSphereTest, StaticMeshMeetsTheSphereOnlyNearItsTriangles) {
    // One 10 m right triangle in the y = 30 plane; the other half of its square is empty.
    world().setMeshShapeSource([](const SceneObject&, std::vector<Vec3>& p, std::vector<std::uint32_t>& i) {
        p = {{0, 0, 0}, {10, 0, 0}, {0, 0, 10}};
        i = {0, 1, 2};
        return true;
    });
    place("Sheet", Vec3(0, 30, 0), 0)->AddComponent<MeshCollider>();
    EXPECT_EQ(names(Vec3(2, 31, 2), 0.9f, LayerMask::everything()), "");
    EXPECT_EQ(names(Vec3(2, 31, 2), 1.1f, LayerMask::everything()), "Sheet");
    EXPECT_EQ(names(Vec3(8, 30, 8), 2.0f, LayerMask::everything()), "");  // 4.2 m from the long edge
}

TEST_F(OverlapSphereTest, RaycastHitsTheNearestColliderOnTheMask) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(-10, 0, 0), Vec3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Cube");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(glm::length(hit.point - Vec3(-0.5f, 0, 0)), 0, 1e-3f);
    EXPECT_NEAR(glm::length(hit.normal - Vec3(-1, 0, 0)), 0, 1e-3f);
    EXPECT_EQ(hit.rigidbody(), nullptr);

    ASSERT_TRUE(Physics::Raycast(Vec3(-10, 0, 0), Vec3(2, 0, 0), hit, 20, LayerMask{1u << 8}));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ball");
    EXPECT_NEAR(hit.distance, 12.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody(), runtime.Find("Ball")->GetComponent<Rigidbody>());

    EXPECT_FALSE(Physics::Raycast(Vec3(-10, 0, 0), Vec3(1, 0, 0), hit, 9));  // too short
    ASSERT_TRUE(Physics::Raycast(Vec3(0, -20, 0), Vec3(0, 1, 0), hit, 100, LayerMask{1u << 8}));
    EXPECT_EQ(hit.collider->gameObject().name(), "Load");
    EXPECT_NEAR(hit.distance, 13, 1e-3f);
}

}  // namespace
