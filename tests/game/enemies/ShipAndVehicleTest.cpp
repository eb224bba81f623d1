// The spaceship (trigger, steering, fire range, plasma impact, shot down), the hostile truck and
// the junk car.
#include "game/enemies/JunkCarController.h"
#include "game/enemies/OppTruckController.h"
#include "game/enemies/VehicleCrash.h"
#include "game/enemies/enemy1Controller.h"
#include "game/enemies/spaceShipController.h"
#include "game/enemies/spaceShipTriggerCheck.h"
#include "game/level/movingShip.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/WheelJoint2D.h"
#include "platform/physics3d/Rigidbody.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace game::test {
namespace {

// Sets up a spaceship, a hostile truck or a junk car beside the player's truck, then checks
// steering, firing and breaking through speeds, shot counts and the components left behind. ship
// builds a sleeping ship and keeps its movingShip in motion; awake lets the first volley pass,
// wakes the ship and places the truck relative to it. hostileTruck builds the body, joined wheels
// and wheel meshes that a wreck must take apart. The ship and the hostile truck fire one volley in
// their first frame whatever the distance, so shot counts start from 1, not 0.
class ShipTest : public EnemyFixture {
  protected:
    // A ship at (0, 10) whose shots fly at 50 units/s; one first-frame volley, then every
    // `interval` once awake.
    spaceShipController* ship(float interval, const std::string& shotMask = "[]", float bulletForce = 0) {
        sc::SceneObject* object = runtime.createObject("Ship");
        object->setTag("EnemyShip");
        object->setLayer(runtime.project().layerIndex("EnemyShip"));
        object->transform().setPosition(sc::Vec3(0, 10, 0));
        object->AddComponent<sc::BoxCollider2D>()->setSize({4, 2});
        motion = object->AddComponent<movingShip>();
        motion->posY = 10;
        auto* controller = object->AddComponent<spaceShipController>();
        // Still and moving shots get separate template paths, so the two variants don't share a
        // name.
        controller->bullet2D = shotTemplate(bulletForce == 0 ? "test/ship_shot" : "test/ship_shot_moving",
                                            bulletForce, shotMask);
        controller->bulletForce = 50;
        controller->m_FireTransform.emplace_back(marker("FirePoint", sc::Vec3(-2, 9, 0), object));
        controller->nextBulletSpawnTime = interval;
        controller->Health = 4;
        // A layer mask has one bit per layer, so shifting 1 by the layer's index selects just the
        // layer the ship is on.
        controller->m_TankMask = sc::LayerMask{1u << runtime.project().layerIndex("EnemyShip")};
        return controller;
    }
    // Wakes the ship after its first frame and puts the truck `dx` from it on x.
    void awake(spaceShipController* controller, float dx) {
        // This frame uses up the first volley while the ship is still asleep, so that later shots
        // come from the awake ship.
        steps(1);
        controller->isEnableAction = true;
        placeTruck(controller->transform().position().x + dx);
    }

    movingShip* motion = nullptr;
};

TEST_F(ShipTest, BeforeTheTriggerTheShipNeitherSteersNorFiresBeyondItsFirstVolley) {
    // An interval of 0 would let an awake ship fire on each step, and the truck at -5 is within
    // both steering and firing range. Only the missing trigger holds the ship back.
    ship(0);
    motion->horizontalSpeed = 0.05f;
    placeTruck(-5);
    steps(1);
    EXPECT_EQ(shots(), 1);
    run(2);
    EXPECT_EQ(shots(), 1);
    EXPECT_FLOAT_EQ(motion->horizontalSpeed, 0.05f);
}

TEST_F(ShipTest, ThePlayerPassingTheTriggerWakesTheShip) {
    spaceShipController* controller = ship(100);
    sc::SceneObject* gate = runtime.createObject("ShipTrigger");
    gate->transform().setPosition(sc::Vec3(-30, 0, 0));
    auto* box = gate->AddComponent<sc::BoxCollider2D>();
    // The trigger spans x -31 to -29: the truck at -60 is clear of it, and at -30 it stands
    // inside.
    box->setSize({2, 10});
    box->setIsTrigger(true);
    gate->AddComponent<spaceShipTriggerCheck>()->spaceShipObj = &controller->gameObject();
    placeTruck(-60);
    steps(2);
    EXPECT_FALSE(controller->isEnableAction);
    placeTruck(-30);
    steps(2);
    EXPECT_TRUE(controller->isEnableAction);
    EXPECT_EQ(count("spaceShip target setup"), 1);
}

struct SpeedCase {
    // The truck's x minus the ship's x, so a negative value puts the truck on the ship's left.
    float dx;
    float speed;  // world units per step after one step; 0 = unchanged
};

class ShipSpeedTest : public ShipTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(ShipSpeedTest, PullsAheadWhenCloseDropsBackWhenFarOtherwiseKeepsItsSpeed) {
    spaceShipController* controller = ship(100);
    awake(controller, GetParam().dx);
    // With no speed the distance stays exactly as placed while the ship decides, and a speed left
    // unchanged reads as 0.
    motion->horizontalSpeed = 0;  // the ship stands still for the step
    steps(1);
    EXPECT_FLOAT_EQ(motion->horizontalSpeed, GetParam().speed);
    EXPECT_FLOAT_EQ(motion->posY, truck->transform().position().y + 10);
}

INSTANTIATE_TEST_SUITE_P(Distances, ShipSpeedTest,
                         ::testing::Values(SpeedCase{-14.9f, 0.5f}, SpeedCase{-15, 0}, SpeedCase{-29.9f, 0},
                                           SpeedCase{-30, -0.1f}, SpeedCase{-60, -0.1f}, SpeedCase{10, 0}));

TEST_F(ShipTest, TheShipFiresOnlyWithinFortyUnitsOnX) {
    spaceShipController* controller = ship(0);
    // Exactly 40 units is already out of range, so the three steps add nothing to the first volley
    // despite the interval of 0.
    awake(controller, 40);  // to the right: the ship keeps its (zero) speed
    steps(3);
    EXPECT_EQ(shots(), 1);
    // Measured from the ship's present position, 39 units is in range, and with no interval to
    // wait out a single step is enough for the second volley.
    placeTruck(controller->transform().position().x + 39);
    steps(1);
    EXPECT_EQ(shots(), 2);
}

TEST_F(ShipTest, ShipShotsFlyAtTheTruckAndShowThePlasmaImpact) {
    // The bullet's own motion along the aim doubles the body's, and its ray covers both.
    spaceShipController* controller = ship(100, R"(["Player"])", -50);
    placeTruck(-20, 0);
    steps(1);
    std::vector<enemyBullet*> bullets;
    runtime.FindObjectsOfType(bullets, true);
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(bullets[0]->fxType, gamePlayHandler::effectTypes::PlasmaGun);
    // The moving body sits on the bullet's parent object, not on the object that carries the
    // enemyBullet component.
    const sc::Vec2 velocity = bullets[0]->gameObject().parent()->GetComponent<sc::Rigidbody2D>()->velocity();
    EXPECT_NEAR(glm::length(velocity), 50, 1e-2f);
    EXPECT_LT(velocity.x, 0);
    // From (-2, 9) to the truck at (-20, 0) is about 20 units. Even at 50 units/s that takes 0.4
    // s, so the shot has long arrived.
    run(1.5f);
    EXPECT_FLOAT_EQ(truckController->Health, 99);
    EXPECT_EQ(objectsNamed("PlasmaImpact"), 1);
    (void)controller;
}

TEST_F(ShipTest, TheShipDriftsLeftWhileTheTruckIsCrashed) {
    spaceShipController* controller = ship(100);
    // At -10 the truck is close enough that the ship would normally pull ahead at 0.5; the crash
    // has to override that with -0.2.
    awake(controller, -10);
    level->isCrashed = true;
    steps(1);
    EXPECT_FLOAT_EQ(motion->horizontalSpeed, -0.2f);
}

TEST_F(ShipTest, ABlastShootsTheShipDownClearsTheTargetAndDropsItAsWreckage) {
    spaceShipController* controller = ship(100);
    steps(1);
    // Both the level and the player's truck point at the ship, and both references must be cleared
    // as soon as the blast is dealt, before another frame runs.
    level->blastObj = &controller->gameObject();
    truckController->spaceShipTarget = &controller->gameObject();
    controller->calculateDamage(1, true);
    EXPECT_TRUE(controller->isDestroyed);
    EXPECT_FALSE(level->blastObj);
    EXPECT_FALSE(truckController->spaceShipTarget);
    EXPECT_EQ(count("---------- crashShip"), 1);
    steps(1);
    EXPECT_EQ(controller->GetComponent<movingShip>(), nullptr);
    EXPECT_EQ(controller->GetComponent<sc::BoxCollider2D>(), nullptr);
    run(0.3f);
    auto* body = controller->GetComponent<sc::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // The body gets a little time to move before its velocity is read; the upward throw must still
    // outweigh gravity by then.
    run(0.1f);
    EXPECT_GT(body->velocity().y, 0) << "thrown up by the explosion below it";
}

class VehicleTest : public EnemyFixture {
  protected:
    OppTruckController* hostileTruck(float interval) {
        sc::SceneObject* object = runtime.createObject("OppTruck");
        object->setTag("Enemy");
        object->setLayer(8);
        object->AddComponent<sc::Rigidbody2D>()->setBodyType(sc::RigidbodyType2D::Kinematic);
        object->AddComponent<sc::BoxCollider2D>()->setSize({4, 2});
        marker("RayPoint", sc::Vec3(2, 0, 0), object);
        auto* opp = object->AddComponent<OppTruckController>();
        opp->bullet2D = shotTemplate("test/still_shot", 0, "[]");
        opp->m_FireTransform.emplace_back(marker("FirePoint", sc::Vec3(-2.5f, 0.5f, 0), object));
        opp->FireTransformDirectionObjs.emplace_back(marker("AimPoint", sc::Vec3(-10, 0.5f, 0), object));
        opp->nextBulletSpawnTime = interval;
        opp->Health = 3;
        // Bit 8 matches the layer given to the truck above and to the wheel meshes below.
        opp->m_TankMask = sc::LayerMask{1u << 8};
        for (const char* name : {"BackWheel", "FrontWheel"}) {
            // The wheel has no parent and is tied to the truck by a joint alone. The first letter
            // of the name picks the side: the back wheel at x 1.5, the front one at -1.5, since
            // the truck faces left.
            sc::SceneObject* wheel = marker(name, sc::Vec3(name[0] == 'B' ? 1.5f : -1.5f, -1, 0), nullptr);
            wheel->AddComponent<sc::CircleCollider2D>();
            auto* body = wheel->AddComponent<sc::Rigidbody2D>();
            body->setBodyType(sc::RigidbodyType2D::Kinematic);
            object->AddComponent<sc::WheelJoint2D>()->setConnectedBody(body);
            (name[0] == 'B' ? opp->backWheel2D : opp->frontWheel2D) = wheel;
            // The mesh is a separate child of the truck at the wheel's position. It is this mesh,
            // not the wheel, that goes into wheels and becomes debris.
            sc::SceneObject* mesh = marker(std::string(name) + "Mesh", wheel->transform().position(), object);
            mesh->setLayer(8);
            opp->wheels.emplace_back(mesh);
        }
        return opp;
    }
};

TEST_F(VehicleTest, TheHostileTruckFiresOneVolleyAtItsFirstFrameWhateverTheDistance) {
    hostileTruck(0.5f);
    placeTruck(-500);
    steps(1);
    EXPECT_EQ(shots(), 1);
    run(2);
    EXPECT_EQ(shots(), 1);
    std::vector<enemyBullet*> bullets;
    runtime.FindObjectsOfType(bullets, true);
    const sc::Vec2 velocity = bullets[0]->gameObject().parent()->GetComponent<sc::Rigidbody2D>()->velocity();
    // The fire and aim points are level at y 0.5, so the shot flies straight left and has no
    // vertical speed, wherever the player's truck is.
    EXPECT_NEAR(velocity.x, -100, 1e-3f);
    EXPECT_NEAR(velocity.y, 0, 1e-3f);
}

TEST_F(VehicleTest, ATruckExactlyFortyUnitsAwayIsOutOfRange) {
    hostileTruck(0.1f);
    placeTruck(-40);
    // Ten intervals of 0.1 s pass without a second volley. Once the truck is 0.1 units closer, the
    // waiting time is long over and the next step fires.
    run(1);
    EXPECT_EQ(shots(), 1);
    placeTruck(-39.9f);
    steps(1);
    EXPECT_EQ(shots(), 2);
}

TEST_F(VehicleTest, TheWreckOfTheHostileTruckNeverFiresAndBreaksIntoDebrisInTheLevelsExplosion) {
    sc::SceneObject* blast = runtime.createObject("Blast");
    blast->transform().setPosition(sc::Vec3(-50, 0, 0));
    level->blastEffect = blast;
    OppTruckController* opp = hostileTruck(0.1f);
    placeTruck(-10);
    run(0.5f);
    // The damage is 0, so the blast flag alone wrecks the truck, as it does for the junk car
    // below.
    opp->calculateDamage(0, true);
    const int before = shots();
    // The player's truck is still close and 2 s hold twenty firing intervals, so a wreck that went
    // on firing would show.
    run(2);
    EXPECT_EQ(shots(), before);
    EXPECT_TRUE(opp->wrecked());
    // The 2D joints, body and wheel colliders must all be gone, since the wreck and its wheels now
    // move as separate 3D bodies.
    EXPECT_EQ(opp->GetComponent<sc::WheelJoint2D>(), nullptr);
    EXPECT_EQ(opp->GetComponent<sc::Rigidbody2D>(), nullptr);
    EXPECT_EQ(opp->backWheel2D->GetComponent<sc::CircleCollider2D>(), nullptr);
    EXPECT_NE(opp->GetComponent<sc::Rigidbody>(), nullptr);
    for (const sc::Ref<sc::SceneObject>& wheel : opp->wheels)
        EXPECT_NE(wheel->GetComponent<sc::Rigidbody>(), nullptr);
    EXPECT_EQ(count("colliderslength=3"), 0) << "the hostile truck logs nothing";
    EXPECT_NEAR(blast->transform().position().x, opp->transform().position().x, 2.0f)
        << "the level's explosion moved from x=-50 to where the truck broke";
}

TEST_F(VehicleTest, TheHostileTruckHoldsFireWhileThePlayerIsCrashed) {
    hostileTruck(0.1f);
    placeTruck(-10);
    steps(1);
    // The truck at -10 is in range and the interval is 0.1 s, so without the crash flag about ten
    // more volleys would follow in the second.
    level->isCrashed = true;
    run(1);
    EXPECT_EQ(shots(), 1);
}

TEST_F(VehicleTest, TheTurnOverSensorWrecksAHostileVehicleAtFullHealth) {
    OppTruckController* opp = hostileTruck(1);
    sc::SceneObject* carrierObject = runtime.createObject("Carrier");
    auto* carrier = carrierObject->AddComponent<enemy1Controller>();
    carrier->Health = 5;
    steps(1);
    // crashHostile reports whether the object carried a vehicle it can wreck: true for the truck
    // and the carrier, false for the plain object.
    EXPECT_TRUE(VehicleCrash::crashHostile(opp->gameObject()));
    EXPECT_TRUE(VehicleCrash::crashHostile(*carrierObject));
    EXPECT_FALSE(VehicleCrash::crashHostile(*runtime.createObject("Bystander")));
    EXPECT_TRUE(opp->wrecked());
    // Health is still the 3 it was built with, so the wreck came from the sensor's call and not
    // from damage.
    EXPECT_FLOAT_EQ(opp->Health, 3);
    EXPECT_TRUE(carrier->isDestroyed);
    run(0.3f);
    EXPECT_NE(opp->GetComponent<sc::Rigidbody>(), nullptr);
    EXPECT_NE(carrier->GetComponent<sc::Rigidbody>(), nullptr);
}

TEST_F(VehicleTest, TheJunkCarBreaksWithTheLevelsExplosionAndAStrongPush) {
    sc::SceneObject* blast = runtime.createObject("Blast");
    level->blastEffect = blast;
    sc::SceneObject* object = runtime.createObject("JunkCar");
    object->setTag("JunkCar");
    object->setLayer(8);
    object->transform().setPosition(sc::Vec3(30, 1, 0));
    object->AddComponent<sc::Rigidbody2D>()->setBodyType(sc::RigidbodyType2D::Kinematic);
    object->AddComponent<sc::BoxCollider2D>()->setSize({4, 2});
    auto* car = object->AddComponent<JunkCarController>();
    car->Health = 2;
    car->m_TankMask = sc::LayerMask{1u << 8};
    steps(1);
    // 2 - 1 leaves 1, so the car survives this hit and keeps its 2D body; the blast that follows
    // breaks it even with damage 0.
    car->calculateDamage(1, false);
    EXPECT_NE(car->GetComponent<sc::Rigidbody2D>(), nullptr);
    car->calculateDamage(0, true);
    run(0.1f);
    EXPECT_NEAR(blast->transform().position().x, 30, 1e-4f);
    EXPECT_EQ(car->GetComponent<sc::BoxCollider2D>(), nullptr);
    auto* body = car->GetComponent<sc::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(count("colliderslength=1"), 1);
    // The body first appears within the run above; these further frames give the push time to show
    // in its velocity.
    run(0.1f);
    EXPECT_GT(body->velocity().x, 3) << "pushed right from the centre on its left";
    EXPECT_EQ(shots(), 0);
}

}  // namespace
}  // namespace game::test
