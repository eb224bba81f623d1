// Enemy shots (hits, walls, impacts, lifetime) and the beam turret's beams.
#include <fstream>
#include <iterator>
#include <string>

#include "game/enemies/EnemyShot.h"
#include "game/enemies/VfxBeamEnemy.h"
#include "game/enemies/roboController.h"
#include "game/enemies/staticEnemy1Controller.h"
#include "game/enemies/staticEnemy2Controller.h"
#include "platform/render/LineRenderer.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace game::test {
namespace {

// Runs enemy shots and turret beams step by step in the test runtime and judges them by the
// truck's health, the objects in the scene and the log. ShotTest fires by hand from a turret kept
// out of range, so the test decides when the shot leaves. BeamTest lets the turret switch its
// beams itself as the truck is moved, so a truck must be placed and a step run before there is a
// beam to look at. Both put their turret at x = 0 facing left, with fire points and aim points
// paired by index.
class ShotTest : public EnemyFixture {
  protected:
    // A turret at x = 0 that never fires by itself; Fire() sends one shot left along y = 0.5.
    staticEnemy1Controller* gun(const sc::TemplateRef& shot) {
        sc::SceneObject* object = runtime.createObject("Turret");
        object->setTag("Enemy");
        auto* turret = object->AddComponent<staticEnemy1Controller>();
        turret->bullet2D = shot;
        turret->maxDistanceToShoot = 0;
        turret->m_FireTransform.emplace_back(marker("FirePoint", sc::Vec3(-1.5f, 0.5f, 0), object));
        turret->FireTransformDirectionObjs.emplace_back(marker("AimPoint", sc::Vec3(-10, 0.5f, 0), object));
        // One step lets the new turret run before a test calls Fire() on it.
        steps(1);
        return turret;
    }
    // Returns null for no shot and also for several, so a test cannot pick one of many by
    // accident. The `true` makes the search include inactive objects.
    enemyBullet* onlyBullet() {
        std::vector<enemyBullet*> found;
        runtime.FindObjectsOfType(found, true);
        return found.size() == 1 ? found[0] : nullptr;
    }
};

TEST_F(ShotTest, AShotThatReachesTheTruckDealsOneDamageOnceAndLeavesItsImpact) {
    placeTruck(-20);
    gun(shotTemplate("test/shot"))->Fire();
    run(1);
    // 100 - 1 = 99. The run lasts a whole second, so a shot that struck again would show here.
    EXPECT_FLOAT_EQ(truckController->Health, 99);
    EXPECT_EQ(shots(), 0);
    EXPECT_EQ(objectsNamed("SniperImpact"), 1);
}

TEST_F(ShotTest, AShotStopsAtAWallWithoutDamageAndShowsItsImpactAtTheHitPoint) {
    placeTruck(-20);
    wall(sc::Vec3(-10, 0, 0));
    gun(shotTemplate("test/shot"))->Fire();
    run(1);
    EXPECT_FLOAT_EQ(truckController->Health, 100);
    ASSERT_EQ(objectsNamed("SniperImpact"), 1);
    sc::SceneObject* impact = runtime.Find("SniperImpact");
    // The wall is centred at x = -10, so -9.5 is its face towards the turret.
    EXPECT_NEAR(impact->transform().position().x, -9.5f, 1e-3f);
    EXPECT_NEAR(impact->transform().position().y, 0.5f, 1e-3f);
}

TEST_F(ShotTest, AShotOfAnUnknownKindIsRemovedOnHitWithoutAnImpact) {
    placeTruck(-20);
    gun(shotTemplate("test/shot"))->Fire();
    // The kind is changed on the live shot before it flies: damage and removal must not depend on
    // it, just the choice of impact.
    onlyBullet()->fxType = static_cast<gamePlayHandler::effectTypes>(42);
    run(1);
    EXPECT_FLOAT_EQ(truckController->Health, 99);
    EXPECT_EQ(shots(), 0);
    EXPECT_EQ(objectsNamed("SniperImpact") + objectsNamed("VulcanImpact") + objectsNamed("PlasmaImpact"), 0);
}

TEST_F(ShotTest, AShotThatMeetsNothingIsGoneAfterItsLifetime) {
    gun(shotTemplate("test/blind_shot", -100, "[]"))->Fire();
    // 4.9 s and 4.9 + 0.2 = 5.1 s bracket a lifetime of 5 s.
    run(4.9f);
    EXPECT_EQ(shots(), 1);
    run(0.2f);
    EXPECT_EQ(shots(), 0);
}

TEST_F(ShotTest, ARobotsForceHoldsForEveryLaterShotOfTheSameTemplate) {
    const sc::TemplateRef shot = shotTemplate("test/shot");
    sc::SceneObject* object = runtime.createObject("Robo");
    // The robot must exist before gun() runs its step. In that step its force reaches the template
    // both share, so the turret's shot carries 100 although the turret never sets it.
    auto* robot = object->AddComponent<roboController>();
    robot->bullet2D = shot;
    robot->force = 100;
    staticEnemy1Controller* turret = gun(shot);
    turret->Fire();
    ASSERT_NE(onlyBullet(), nullptr);
    EXPECT_FLOAT_EQ(onlyBullet()->force, 100);
}

class BeamTest : public EnemyFixture {
  protected:
    // A beam turret at x = 0 with `points` fire points facing left, range 40.
    staticEnemy2Controller* beamTurret(float interval, int points = 1) {
        sc::SceneObject* object = runtime.createObject("BeamTurret");
        object->setTag("Enemy");
        // A kinematic body does not fall, so the fire points stay where the expected lengths
        // assume them.
        object->AddComponent<sc::Rigidbody2D>()->setBodyType(sc::RigidbodyType2D::Kinematic);
        object->AddComponent<sc::BoxCollider2D>()->setSize({2, 2});
        auto* turret = object->AddComponent<staticEnemy2Controller>();
        for (int i = 0; i < points; ++i) {
            // Three points lie at y = 0.5, 0.7 and 0.9, each with its aim point at the same
            // height, so the beams run level.
            const float y = 0.5f + 0.2f * static_cast<float>(i);
            turret->m_FireTransform.emplace_back(marker("FirePoint", sc::Vec3(-1.5f, y, 0), object));
            turret->FireTransformDirectionObjs.emplace_back(marker("AimPoint", sc::Vec3(-10, y, 0), object));
        }
        turret->nextBulletSpawnTime = interval;
        turret->Health = 5;
        return turret;
    }
};

TEST_F(BeamTest, TheBeamComesOnInRangeGoesOffOutsideAndComesBackAtOnceWhenDue) {
    staticEnemy2Controller* turret = beamTurret(0);
    steps(5);
    EXPECT_FALSE(turret->isProjecting());
    placeTruck(-20);
    steps(1);
    EXPECT_TRUE(turret->isProjecting());
    EXPECT_EQ(objectsNamed("EnemyBeam"), 1);
    // 40 units away along x is the range itself, and the beam must already go off there.
    placeTruck(-40);
    steps(1);
    EXPECT_FALSE(turret->isProjecting());
    EXPECT_EQ(count("-------- distance not in range"), 1);
    EXPECT_EQ(objectsNamed("EnemyBeam"), 0);
    placeTruck(-20);
    steps(1);
    EXPECT_EQ(objectsNamed("EnemyBeam"), 1);
}

TEST_F(BeamTest, ABeamReturnsOnlyOnceTheIntervalSinceTheLastOneHasPassed) {
    beamTurret(2);
    placeTruck(-20);
    run(2.1f);
    ASSERT_EQ(objectsNamed("EnemyBeam"), 1);
    placeTruck(-60);
    steps(1);
    placeTruck(-20);
    // 1.5 s is still inside the interval of 2 s; the further 0.6 s makes 2.1 s and passes it.
    run(1.5f);
    EXPECT_EQ(objectsNamed("EnemyBeam"), 0);
    run(0.6f);
    EXPECT_EQ(objectsNamed("EnemyBeam"), 1);
}

TEST_F(BeamTest, TheBeamHurtsTheTruckByATenthInEveryFrameItReachesIt) {
    beamTurret(0);
    placeTruck(-20);
    steps(2);
    // The baseline is read once the beam is on, so the ten steps that follow all count: 10 * 0.1 =
    // 1.
    const float before = truckController->Health;
    EXPECT_LT(before, 100);
    steps(10);
    EXPECT_NEAR(truckController->Health, before - 1.0f, 1e-3f);
    auto* beam = runtime.FindObjectOfType<VfxBeamEnemy>();
    ASSERT_NE(beam, nullptr);
    // From the fire point at x = -1.5 the beam ends at x = -18, the truck's near side, 2 units
    // before its centre.
    EXPECT_NEAR(beam->length(), 16.5f, 1e-3f);
    EXPECT_NEAR(beam->transform().forward().x, -1, 1e-3f);
}

// The shipped beam draws a glow and a core; the core follows the beam's length.
TEST_F(BeamTest, TheShippedBeamsCoreIsAsLongAsTheBeam) {
    std::ifstream shipped(std::string(SC_CONTENT_DIR) + "/templates/enemies/enemy_beam.json");
    level->plasmaBeamEnemy =
        templ("shipped/enemy_beam", std::string(std::istreambuf_iterator<char>(shipped), {}));
    beamTurret(0);
    placeTruck(-20);
    steps(2);
    auto* beam = runtime.FindObjectOfType<VfxBeamEnemy>();
    ASSERT_NE(beam, nullptr);
    const sc::SceneObject* core = beam->transform().Find("Core");
    ASSERT_NE(core, nullptr);
    const auto* line = core->GetComponent<sc::LineRenderer>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_NEAR(line->positions[1].z, beam->length(), 1e-4f);
    // Without this a beam of length zero would also match its core.
    EXPECT_GT(beam->length(), 5);
}

TEST_F(BeamTest, ABeamBlockedByAWallStopsThereStillFacesTheTruckAndDealsNoDamage) {
    beamTurret(0);
    wall(sc::Vec3(-10, 0, 0));
    placeTruck(-20, 3);
    steps(3);
    EXPECT_FLOAT_EQ(truckController->Health, 100);
    auto* beam = runtime.FindObjectOfType<VfxBeamEnemy>();
    ASSERT_NE(beam, nullptr);
    // The wall's face at x = -9.5 is 8 units from the fire point; the slight climb towards the
    // truck adds a little, hence 9.
    EXPECT_LT(beam->length(), 9);
    const sc::Vec3 toTruck = glm::normalize(truck->transform().position() - beam->transform().position());
    EXPECT_NEAR(glm::dot(beam->transform().forward(), toTruck), 1, 1e-3f);
}

TEST_F(BeamTest, ABeamThatMeetsNothingIsDrawnAtFullLengthTowardsTheAimPoint) {
    beamTurret(0);
    // 35 units along x is within the range of 40, so the beam comes on, but the truck is also 30
    // up, about 44.6 from the fire point and beyond the beam's 30.
    placeTruck(-35, 30);
    steps(2);
    auto* beam = runtime.FindObjectOfType<VfxBeamEnemy>();
    ASSERT_NE(beam, nullptr);
    EXPECT_FLOAT_EQ(beam->length(), 30);
    EXPECT_NEAR(beam->transform().forward().x, -1, 1e-3f);
    EXPECT_FLOAT_EQ(truckController->Health, 100);
}

TEST_F(BeamTest, EveryBeamSwitchesItselfOffWhenTheTruckCrashes) {
    staticEnemy2Controller* turret = beamTurret(0, 2);
    placeTruck(-20);
    steps(2);
    level->isCrashed = true;
    const float health = truckController->Health;
    steps(1);
    std::vector<VfxBeamEnemy*> beams;
    // The beams switch off by deactivating their objects, so the search must include inactive ones
    // to find them.
    runtime.FindObjectsOfType(beams, true);
    ASSERT_EQ(beams.size(), 2u);
    for (VfxBeamEnemy* beam : beams)
        EXPECT_FALSE(beam->gameObject().activeSelf());
    EXPECT_TRUE(turret->isProjecting());
    EXPECT_FLOAT_EQ(truckController->Health, health);
}

TEST_F(BeamTest, ATurretWithSeveralFirePointsStopsAllItsBeams) {
    staticEnemy2Controller* turret = beamTurret(0, 3);
    placeTruck(-20);
    steps(1);
    EXPECT_EQ(objectsNamed("EnemyBeam"), 3);
    placeTruck(-45);
    steps(1);
    EXPECT_EQ(objectsNamed("EnemyBeam"), 0);
    EXPECT_EQ(count("DestroyPlasma object"), 3);
    placeTruck(-20);
    steps(1);
    EXPECT_EQ(objectsNamed("EnemyBeam"), 3);
    // 0 damage alone would leave the health of 5 as it is; the second argument is what destroys
    // the turret.
    turret->calculateDamage(0, true);
    steps(1);
    EXPECT_EQ(objectsNamed("EnemyBeam"), 0);
    EXPECT_TRUE(turret->isProjecting()) << "destruction leaves the flag set";
}

}  // namespace
}  // namespace game::test
