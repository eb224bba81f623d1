// The gun carrier and the gun turret: range on x, the fire interval, freezes, damage and the wreck.
#include <cmath>

#include "game/enemies/enemy1Controller.h"
#include "game/enemies/staticEnemy1Controller.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/WheelJoint2D.h"
#include "platform/physics3d/Rigidbody.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace game::test {
namespace {

// Drives the gun turret and the gun carrier step by step and checks when they fire, how they take
// damage and how they fall apart. Both start from enemyBody(); turret() adds a gun with one fire
// point, while the carrier test attaches its own wheels and joints. Tests then place the truck,
// advance time with steps() or run(), and count shots or reported texts. A step lasts 0.02 s, so
// an interval of 1 s is 50 steps, and the step counts below stop slightly short of that and then
// go slightly past it.
class GunEnemyTest : public EnemyFixture {
  protected:
    // A turret at x = 0 with one fire point facing left; its shots stay where they are made.
    staticEnemy1Controller* turret(float interval) {
        sc::SceneObject* object = enemyBody("Turret", sc::Vec3(0, 0, 0));
        auto* gun = object->AddComponent<staticEnemy1Controller>();
        gun->bullet2D = shotTemplate("test/still_shot", 0, "[]");
        gun->m_FireTransform.emplace_back(marker("FirePoint", sc::Vec3(-1.5f, 0.5f, 0), object));
        // Fire points and aim points are paired by index, so both lists must grow together. Here
        // the line from (-1.5, 0.5) to (-10, 0.5) points along -x.
        gun->FireTransformDirectionObjs.emplace_back(marker("AimPoint", sc::Vec3(-10, 0.5f, 0), object));
        gun->nextBulletSpawnTime = interval;
        gun->Health = 3;
        // Bit 8 matches the layer that enemyBody() sets; the wreck tests count the colliders found
        // on that layer.
        gun->m_TankMask = sc::LayerMask{1u << 8};
        return gun;
    }
    sc::SceneObject* enemyBody(const std::string& name, const sc::Vec3& position) {
        sc::SceneObject* object = runtime.createObject(name);
        object->setTag("Enemy");
        object->setLayer(8);
        object->transform().setPosition(position);
        // A kinematic body does not fall, so the enemy keeps its place without any ground.
        object->AddComponent<sc::Rigidbody2D>()->setBodyType(sc::RigidbodyType2D::Kinematic);
        object->AddComponent<sc::BoxCollider2D>()->setSize({2, 2});
        return object;
    }
};

struct RangeCase {
    float truckX, truckY;
    bool fires;
};

class GunRangeTest : public GunEnemyTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(GunRangeTest, FiresOnlyWhileTheTruckIsCloserThanTheRangeOnX) {
    // With an interval of 0 the timer never holds a shot back, so a single step shows whether the
    // range alone allows it.
    turret(0);
    placeTruck(GetParam().truckX, GetParam().truckY);
    steps(1);
    EXPECT_EQ(shots() > 0, GetParam().fires);
}

// The limit itself is out of range: 40 does not fire and 39.9 does, on either side. The last case
// is 80 units up but 10 away on x, and still fires.
INSTANTIATE_TEST_SUITE_P(Boundary, GunRangeTest,
                         ::testing::Values(RangeCase{-40, 0, false}, RangeCase{40, 0, false},
                                           RangeCase{-39.9f, 0, true}, RangeCase{39.9f, 0, true},
                                           RangeCase{-10, 80, true}));

TEST_F(GunEnemyTest, AnOverdueIntervalFiresInTheFirstStepInRangeThenWaitsAFullInterval) {
    turret(1);
    placeTruck(-200);
    // Two seconds out of range let the 1 s interval run out without a shot.
    run(2);
    EXPECT_EQ(shots(), 0);
    placeTruck(-10);
    // The overdue timer gives one shot at once, not one for each interval missed.
    steps(1);
    EXPECT_EQ(shots(), 1);
    // 48 steps are 0.96 s, just short of the interval; the 4 after them bring it to 1.04 s.
    steps(48);
    EXPECT_EQ(shots(), 1);
    steps(4);
    EXPECT_EQ(shots(), 2);
}

TEST_F(GunEnemyTest, EveryFirePointShootsTowardsItsAimPoint) {
    staticEnemy1Controller* gun = turret(0);
    // The second pair lies on a vertical line, from y = 1.5 to 11.5, so its shot must point
    // straight up while the first points left.
    gun->m_FireTransform.emplace_back(marker("FirePoint2", sc::Vec3(-1.5f, 1.5f, 0), &gun->gameObject()));
    gun->FireTransformDirectionObjs.emplace_back(
        marker("AimPoint2", sc::Vec3(-1.5f, 11.5f, 0), &gun->gameObject()));
    placeTruck(-10);
    steps(1);
    ASSERT_EQ(shots(), 2);
    std::vector<enemyBullet*> bullets;
    runtime.FindObjectsOfType(bullets, true);
    // The bullet component sits on a child object and the parent carries the direction. The first
    // bullet found is expected to come from the first fire point.
    const sc::Vec3 first = bullets[0]->gameObject().parent()->transform().forward();
    const sc::Vec3 second = bullets[1]->gameObject().parent()->transform().forward();
    EXPECT_NEAR(first.x, -1, 1e-4f);
    EXPECT_NEAR(second.y, 1, 1e-4f);
}

TEST_F(GunEnemyTest, WhileTheTruckIsCrashedNothingFiresAndTheTimerStands) {
    staticEnemy1Controller* gun = turret(1);
    placeTruck(-10);
    // Uses up 0.2 s of the interval, so the frozen timer holds a value partway through.
    steps(10);
    const float before = gun->timeToSpawn();
    level->isCrashed = true;
    // Three seconds would exceed the interval if the timer ran on, as it does when the truck is
    // out of range.
    run(3);
    EXPECT_EQ(shots(), 0);
    EXPECT_FLOAT_EQ(gun->timeToSpawn(), before);
    level->isCrashed = false;
    // The 10 steps from before the crash still count: 10 + 38 = 48 gives no shot, and 4 more pass
    // 50.
    steps(38);
    EXPECT_EQ(shots(), 0);
    steps(4);
    EXPECT_EQ(shots(), 1);
}

// The first two values are the hit, the last two the state expected after it on a turret with 3
// health.
struct DamageCase {
    float strength;
    bool blast;
    float health;
    bool destroyed;
};

class GunDamageTest : public GunEnemyTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(GunDamageTest, HealthDropsClampsAtZeroAndABlastAlwaysDestroys) {
    staticEnemy1Controller* gun = turret(1);
    steps(1);
    gun->calculateDamage(GetParam().strength, GetParam().blast);
    EXPECT_FLOAT_EQ(gun->Health, GetParam().health);
    EXPECT_EQ(gun->isDestroyed, GetParam().destroyed);
    // The crash must be reported exactly once for a destroyed turret and not at all for a
    // surviving one.
    EXPECT_EQ(count("enemy1 controller crashTruck"), GetParam().destroyed ? 1 : 0);
}

// A plain hit subtracts: 3 - 1 leaves 2, 3 - 3 destroys, and 50 stops at 0 instead of -47. A blast
// of 0.5 would leave 2.5 by subtraction, yet it destroys, and so does one of 0.
INSTANTIATE_TEST_SUITE_P(Hits, GunDamageTest,
                         ::testing::Values(DamageCase{1, false, 2, false}, DamageCase{3, false, 0, true},
                                           DamageCase{50, false, 0, true}, DamageCase{0.5f, true, 0, true},
                                           DamageCase{0, true, 0, true}));

TEST_F(GunEnemyTest, ADestroyedEnemyNeverFiresAgain) {
    staticEnemy1Controller* gun = turret(0.1f);
    placeTruck(-10);
    steps(1);
    const int before = shots();
    gun->calculateDamage(0, true);
    // Two seconds would hold about 20 intervals of 0.1 s, so a gun still working would show.
    run(2);
    EXPECT_EQ(shots(), before);
}

TEST_F(GunEnemyTest, TheTurretWreckIsItsBodyAloneThrownUpwards) {
    staticEnemy1Controller* gun = turret(1);
    steps(1);
    gun->calculateDamage(0, true);
    steps(1);
    // The wreck changes from 2D to 3D physics in stages: one step after the hit the 2D parts are
    // gone and the 3D body has not been added yet.
    EXPECT_EQ(gun->GetComponent<sc::BoxCollider2D>(), nullptr);
    EXPECT_EQ(gun->GetComponent<sc::Rigidbody2D>(), nullptr);
    EXPECT_EQ(gun->GetComponent<sc::Rigidbody>(), nullptr);
    steps(3);
    auto* body = gun->GetComponent<sc::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass, 1);
    // The turret has no loose parts, so its own collider is the one found.
    EXPECT_EQ(count("colliderslength=1"), 1);
    steps(2);
    EXPECT_GT(body->velocity().y, 3);
}

TEST_F(GunEnemyTest, TheCarrierShedsItsJointsAndWheelsAndEveryWheelMeshBecomesDebris) {
    sc::SceneObject* object = enemyBody("Carrier", sc::Vec3(0, 2, 0));
    auto* carrier = object->AddComponent<enemy1Controller>();
    carrier->Health = 2;
    carrier->m_TankMask = sc::LayerMask{1u << 8};
    for (const char* name : {"BackWheel", "FrontWheel"}) {
        // The first letter picks the side: BackWheel goes to x = -1 and FrontWheel to x = 1. The
        // wheel has no parent and is tied to the carrier by a joint.
        sc::SceneObject* wheel = marker(name, sc::Vec3(name[0] == 'B' ? -1 : 1, 1, 0), nullptr);
        wheel->setLayer(8);
        wheel->AddComponent<sc::CircleCollider2D>()->setRadius(0.5f);
        auto* wheelBody = wheel->AddComponent<sc::Rigidbody2D>();
        wheelBody->setBodyType(sc::RigidbodyType2D::Kinematic);
        object->AddComponent<sc::WheelJoint2D>()->setConnectedBody(wheelBody);
        (name[0] == 'B' ? carrier->backWheel2D : carrier->frontWheel2D) = wheel;
        // The visible mesh is an object of its own under the carrier, apart from the physics
        // wheel, so it can become debris when the wheel loses its 2D parts.
        sc::SceneObject* mesh = marker(std::string(name) + "Mesh", wheel->transform().position(), object);
        mesh->setLayer(8);
        carrier->wheels.emplace_back(mesh);
    }
    steps(1);
    carrier->crashTruck(nullptr);
    steps(1);
    // The carrier had one joint per wheel, so finding none means that both were removed.
    EXPECT_EQ(object->GetComponent<sc::WheelJoint2D>(), nullptr);
    EXPECT_EQ(carrier->backWheel2D->GetComponent<sc::CircleCollider2D>(), nullptr);
    EXPECT_EQ(carrier->frontWheel2D->GetComponent<sc::Rigidbody2D>(), nullptr);
    steps(3);
    for (const sc::Ref<sc::SceneObject>& mesh : carrier->wheels) {
        auto* body = mesh->GetComponent<sc::Rigidbody>();
        ASSERT_NE(body, nullptr);
        // The mass may differ from wheel to wheel, so a range is checked and not one value.
        EXPECT_GE(body->mass, 0.6f);
        EXPECT_LE(body->mass, 1.0f);
    }
    // The carrier's body and its two wheel meshes make 3.
    EXPECT_EQ(count("colliderslength=3"), 1);
    run(3);
    EXPECT_NE(object->GetComponent<sc::Rigidbody>(), nullptr) << "the wreck stays in the scene";
}

}  // namespace
}  // namespace game::test
