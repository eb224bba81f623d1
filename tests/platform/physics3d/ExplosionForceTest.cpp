// Explosion pushes, forces, drag, and the wreck of a truck thrown by a blast.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"

using namespace sc;

namespace {

using ExplosionForceTest = sc::test::PhysicsFixture;

// Example row: a 2 kg body 10 m away gets 800 × (1 − 10 / 50) × 0.02 / 2 = 6.4 m/s, so the push
// acts like a force held for one 0.02 s step.
struct Blast {
    Vec3 offset;  // body centre − explosion centre, m
    float mass;
    float speed;  // m/s right after the push: 800 × (1 − d / 50) × 0.02 / mass
};

TEST_F(ExplosionForceTest, PushesAwayFromTheCentreFallingOffWithDistance) {
    const Vec3 centre(3, -2, 1);
    // (−12, 16, 0) is 20 m away on a diagonal and must give the same 9.6 m/s as 20 m along an
    // axis. (30, 40, 0) lies exactly on the 50 m rim. At 60 m the falloff term would be negative,
    // so the expected 0 shows that it is clamped and does not turn into a pull.
    const std::vector<Blast> cases = {
        {{5, 0, 0}, 1, 14.4f},   {{0, 10, 0}, 2, 6.4f},  {{0, 0, -20}, 1, 9.6f},
        {{-12, 16, 0}, 1, 9.6f}, {{30, 40, 0}, 1, 0.0f}, {{0, 60, 0}, 1, 0.0f},
    };
    // No frame runs inside this loop, so the velocity read back is the push alone, without gravity
    // or contacts between the boxes.
    for (const Blast& c : cases) {
        SceneObject* o = box(centre + c.offset, Vec3(1, 1, 1), c.mass);
        auto* body = o->GetComponent<Rigidbody>();
        body->AddExplosionForce(800, centre, 50);
        const Vec3 v = body->velocity();
        EXPECT_NEAR(glm::length(v), c.speed, 1e-3f)
            << "offset " << c.offset.x << "," << c.offset.y << "," << c.offset.z;
        // Normalizing a zero velocity would give NaN, so direction is checked just for the rows
        // that expect a push.
        if (c.speed > 0) {
            EXPECT_GT(glm::dot(glm::normalize(v), glm::normalize(c.offset)), 0.9999f);
        }
        EXPECT_EQ(body->angularVelocity(), Vec3(0, 0, 0));  // pushed through its centre of mass
    }
}

TEST_F(ExplosionForceTest, RadiusOfZeroReachesEverywhereAtFullStrength) {
    auto* body = box(Vec3(0, 100, 0))->GetComponent<Rigidbody>();
    // With a radius of 0 the falloff term is dropped: 800 × 0.02 / 1 = 16 m/s, even 100 m away.
    body->AddExplosionForce(800, Vec3(0, 0, 0), 0);
    EXPECT_NEAR(body->velocity().y, 16, 1e-3f);
}

TEST_F(ExplosionForceTest, UpwardsModifierLiftsThePushButNotItsStrength) {
    auto* body = box(Vec3(10, 0, 0))->GetComponent<Rigidbody>();
    // The modifier of 5 aims the push as if the centre were 5 m lower, along (10, 5, 0), while the
    // strength still uses the real 10 m: 800 × 0.8 × 0.02 = 12.8 m/s. Using the lowered centre's
    // 11.18 m would give about 12.4 and fail.
    body->AddExplosionForce(800, Vec3(0, 0, 0), 50, 5);
    EXPECT_NEAR(glm::length(body->velocity()), 12.8f, 1e-3f);
    EXPECT_GT(glm::dot(glm::normalize(body->velocity()), glm::normalize(Vec3(10, 5, 0))), 0.9999f);
}

TEST_F(ExplosionForceTest, DistanceIsMeasuredToTheBodysCentreOfMass) {
    SceneObject* door = runtime.createObject("Door");
    auto* panel = door->AddComponent<BoxCollider>();
    // The object's origin stays at y = 0 while its shape is centred at y = 2, which separates the
    // two distances: 5 m to the centre of mass gives 14.4 m/s, 3 m to the origin would give 15.04.
    panel->center = Vec3(0, 2, 0);
    panel->size = Vec3(1, 4, 0.2f);
    auto* body = door->AddComponent<Rigidbody>();
    EXPECT_NEAR(glm::length(body->worldCenterOfMass() - Vec3(0, 2, 0)), 0, 1e-5f);

    body->AddExplosionForce(800, Vec3(0, -3, 0), 50);  // 5 m below the centre of mass
    EXPECT_NEAR(body->velocity().y, 14.4f, 1e-3f);
    EXPECT_NEAR(glm::length(body->angularVelocity()), 0, 1e-6f);
}

TEST_F(ExplosionForceTest, CentreOfMassSharesTheMassByColliderVolume) {
    SceneObject* o = runtime.createObject("Pair");
    o->AddComponent<BoxCollider>()->size = Vec3(2, 2, 2);  // 8 m³
    auto* body = o->AddComponent<Rigidbody>();
    SceneObject* leaf = runtime.createObject("Leaf", o);
    leaf->transform().setLocalPosition(Vec3(4, 0, 0));
    auto* second = leaf->AddComponent<BoxCollider>();
    // Fields set after adding, as game code does: the push must still see the new shape.
    second->center = Vec3(0, 1, 0);
    second->size = Vec3(2, 1, 4);  // 8 m³ as well
    EXPECT_EQ(second->attachedRigidbody(), body);

    // Equal volumes put the common centre halfway between (0, 0, 0) and (4, 1, 0), at (2, 0.5, 0).
    // The blast is 5 m straight below that point, hence 14.4 m/s and no spin. The push comes
    // before worldCenterOfMass() is read, so it has to pick up the changed fields by itself.
    body->AddExplosionForce(800, Vec3(2, -4.5f, 0), 50);
    EXPECT_NEAR(glm::length(body->worldCenterOfMass() - Vec3(2, 0.5f, 0)), 0, 1e-4f);
    EXPECT_NEAR(body->velocity().y, 14.4f, 1e-3f);
    EXPECT_NEAR(glm::length(body->angularVelocity()), 0, 1e-6f);
}

TEST_F(ExplosionForceTest, KinematicBodiesAndBodiesOutOfTheWorldIgnoreIt) {
    auto* kinematic = box(Vec3(1, 0, 0))->GetComponent<Rigidbody>();
    kinematic->isKinematic = true;
    kinematic->AddExplosionForce(800, Vec3(0, 0, 0), 50);
    SceneObject* off = box(Vec3(-1, 0, 0));
    off->SetActive(false);
    off->GetComponent<Rigidbody>()->AddExplosionForce(800, Vec3(0, 0, 0), 50);
    // Five steps give a push that was stored instead of dropped the time to show up as movement.
    run(0.1f);
    EXPECT_EQ(kinematic->transform().position(), Vec3(1, 0, 0));
    EXPECT_EQ(off->transform().position(), Vec3(-1, 0, 0));
}

// For 2 kg: Force gives 10 × 0.02 / 2 = 0.1, Acceleration 10 × 0.02 = 0.2 whatever the mass,
// Impulse 10 / 2 = 5, and VelocityChange the vector itself.
struct Push {
    ForceMode mode;
    float speed;  // m/s after one 0.02 s step of a 2 kg body given (10, 0, 0)
};

TEST_F(ExplosionForceTest, ForceModesReadTheVectorAsForceAccelerationImpulseOrVelocity) {
    const std::vector<Push> cases = {{ForceMode::Force, 0.1f},
                                     {ForceMode::Acceleration, 0.2f},
                                     {ForceMode::Impulse, 5.0f},
                                     {ForceMode::VelocityChange, 10.0f}};
    std::vector<Rigidbody*> bodies;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Boxes 5 m apart cannot touch, so one shared step serves all the modes.
        auto* body =
            box(Vec3(0, 5.0f * static_cast<float>(i), 0), Vec3(1, 1, 1), 2)->GetComponent<Rigidbody>();
        body->useGravity = false;
        body->AddForce(Vec3(10, 0, 0), cases[i].mode);
        bodies.push_back(body);
    }
    run(0.02f);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_NEAR(bodies[i]->velocity().x, cases[i].speed, 1e-4f) << static_cast<int>(cases[i].mode);
}

struct Damping {
    float drag;
    float speed;  // m/s after 1 s from 10 m/s: 10 e^(−drag)
};

TEST_F(ExplosionForceTest, DragIsADecayRatePerSecond) {
    // The top row tells exponential decay from a plain cut of drag × dt per step: at drag 3, fifty
    // cuts of 6 % would leave about 0.45 m/s, outside the 1 % tolerance around 0.498.
    const std::vector<Damping> cases = {{0, 10}, {0.6f, 5.488f}, {1, 3.679f}, {3, 0.498f}};
    std::vector<Rigidbody*> bodies;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto* body = box(Vec3(0, 10.0f * static_cast<float>(i), 0))->GetComponent<Rigidbody>();
        body->useGravity = false;
        body->drag = cases[i].drag;
        body->setVelocity(Vec3(0, 0, 10));
        bodies.push_back(body);
    }
    run(1);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_NEAR(bodies[i]->velocity().z, cases[i].speed, 0.01f * cases[i].speed) << cases[i].drag;
}

// The truck's wreck: box body with two wheels of their own, thrown from below and behind.
TEST_F(ExplosionForceTest, WreckIsThrownUpAndTowardsTheViewerAndItsObjectsFollow) {
    ground(0, Vec3(200, 1, 200));
    const Vec3 truckAt(30, 2, 5);
    SceneObject* truck = runtime.createObject("Truck");
    truck->transform().setPosition(truckAt);
    std::vector<SceneObject*> wheels;
    for (float x : {-1.5f, 1.5f}) {
        SceneObject* wheel = runtime.createObject("Wheel", truck);
        wheel->transform().setLocalPosition(Vec3(x, -1, 0));
        wheels.push_back(wheel);
    }
    // Nothing has a collider or body yet except the ground's collider, so the truck and wheels
    // stay where they were put.
    run(0.2f);  // the wreck forms a moment after the crash

    truck->AddComponent<BoxCollider>()->size = Vec3(4, 1.5f, 2);
    truck->AddComponent<Rigidbody>()->mass = 1;
    for (SceneObject* wheel : wheels) {
        // The body goes on before the sphere, so the sphere belongs to the wheel from the start
        // and does not first join the truck's shape.
        auto* body = wheel->AddComponent<Rigidbody>();
        wheel->AddComponent<SphereCollider>()->radius = 0.5f;
        // Masses vary at random up to the truck's 1 kg, so the launch checks below are bounds. A
        // lighter wheel flies faster, which keeps it on the right side of them.
        body->mass = runtime.random().range(0.6f, 1.0f);
    }
    std::vector<Rigidbody*> thrown;
    // The ground's collider is within 10 m too, but it has no Rigidbody and is skipped. Each of
    // the other three colliders sits on the same object as its body, so no body is pushed twice.
    for (Collider* c : overlap(truckAt, 10)) {
        if (auto* body = c->GetComponent<Rigidbody>()) {
            // The centre is about 22.4 m from the truck, which gives roughly 8.8 m/s: 7.9 up, 3.9
            // towards −z and 0.8 towards −x. The ground lies between the two and does not shield
            // the push.
            body->AddExplosionForce(800, truckAt + Vec3(2, -20, 10), 50);
            thrown.push_back(body);
        }
    }
    ASSERT_EQ(thrown.size(), 3u);
    for (Rigidbody* body : thrown) {
        const Vec3 v = body->velocity();
        EXPECT_GT(v.y, 6) << body->gameObject().name();
        EXPECT_LT(v.z, -2.5f) << body->gameObject().name();
        EXPECT_LT(v.x, 0) << body->gameObject().name();
    }

    float highest = truckAt.y;
    std::vector<Vec3> starts;
    for (Rigidbody* body : thrown)
        starts.push_back(body->transform().position());
    // 150 frames are 3 s, enough for the flight of under 2 s and the landing.
    for (int i = 0; i < 150; ++i) {
        run(0.02f);
        highest = std::max(highest, truck->transform().position().y);
        for (SceneObject* wheel : wheels)  // each wheel's object sits where its own body is
            EXPECT_LT(glm::length(wheel->transform().position() -
                                  wheel->GetComponent<Rigidbody>()->worldCenterOfMass()),
                      1e-4f);
    }
    // Rising at 7.9 m/s against 9.81 m/s² peaks about 3.1 m above the start.
    EXPECT_GT(highest - truckAt.y, 1.5f);  // a few metres, not tens
    EXPECT_LT(highest - truckAt.y, 6.0f);
    for (std::size_t i = 0; i < thrown.size(); ++i) {
        const Vec3 now = thrown[i]->transform().position();
        EXPECT_LT(now.z - starts[i].z, -2) << thrown[i]->gameObject().name();
        // A wheel rests at its radius of 0.5, the truck at 0.75 when flat or 1 when on its side;
        // the range covers all of these.
        EXPECT_GT(now.y, 0.4f) << thrown[i]->gameObject().name();  // back on the ground
        EXPECT_LT(now.y, 1.5f) << thrown[i]->gameObject().name();
        // Index 0 is the truck, which relies on the overlap query returning its collider before
        // the wheels'. The wheels remain children of the truck although their own bodies move
        // them.
        EXPECT_EQ(thrown[i]->transform().parent(), i == 0 ? nullptr : truck);
    }
}

}  // namespace
