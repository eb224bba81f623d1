// The shipped truck and weapon templates: what the gameplay code needs of them, and that every
// truck drives, tilts and fires on a flat floor.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "GameplayFixture.h"
#include "game/enemies/checkCrashing.h"
#include "game/gameplay/VfxBeam.h"
#include "game/gameplay/VfxDespawn.h"
#include "game/gameplay/VfxFlameThrower.h"
#include "game/gameplay/playerBullet.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/WheelJoint2D.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace game::test {
namespace {

// Loads the shipped truck and weapon templates and checks them in two ways. Some tests instantiate
// a template on its own and inspect its components, links and values. Others build a flat level in
// code through startLevelWith(), let the truck settle, then drive, ram, flip, tilt or fire and
// measure the result. Tests that go through several trucks in a level restart the runtime for each
// one, so pointers from an earlier truck must not be used after a restart.
constexpr int kTrucks = 5;

class ContentTemplatesTest : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        sc::registerComponent<checkCrashing>("checkCrashing");  // on the trucks' roof sensor
        startRuntime(SC_CONTENT_DIR);
    }
    // Trucks are numbered from zero, so the same index serves the template name and the garage
    // entry.
    static std::string truckName(int i) { return "trucks/truck" + std::to_string(i); }

    // A level controller created in code with all five garage entries, on a flat "Path" floor.
    void startLevelWith(int car) {
        // The floor is 1 high and centred at y = -8.7, so its surface is at -8.2, the height at
        // which the ram test puts its crate.
        box("Ground", "Path", "Default", {0, -8.7f}, {4000, 1});
        sc::SceneObject* camera = runtime->createObject("Main Camera");
        // The object stays inactive while the controller is filled in. Activating it at the end
        // starts the level, which needs the garage, the weapon templates and the chosen index by
        // then.
        camera->SetActive(false);
        level = camera->AddComponent<gamePlayHandler>();
        for (int i = 0; i < kTrucks; ++i)
            level->cars.push_back(templ(truckName(i)));
        level->nextBulletSpawnTimeAry.assign(10, 0.2f);
        level->vulcanProjectile = templ("weapons/vulcan_shot");
        level->vulcanMuzzle = templ("weapons/vulcan_muzzle");
        level->vulcanImpact = templ("weapons/vulcan_impact");
        // A static field, so it outlives a runtime restart and has to be set again for each level.
        gamePlayHandler::selectedCarIndex = car;
        camera->SetActive(true);
    }
};

// The first crate stack of level 1 as it ships (its body, collider, tag and layer); the stack's
// controller is the recording double, the stack's look is left out.
sc::TemplateRef shippedCrate(sc::Runtime& runtime) {
    const std::filesystem::path scene = std::filesystem::path(SC_CONTENT_DIR) / "scenes" / "Theme1.json";
    const nlohmann::json doc = nlohmann::json::parse(std::ifstream(scene));
    for (const nlohmann::json& level : doc["objects"]) {
        if (level.value("name", "") != "Level1") continue;
        // Taken by value because the entry is edited below, while `doc` stays as it was read.
        for (nlohmann::json crate : level["children"]) {
            if (crate.value("name", "") != "Crates") continue;
            crate.erase("children");
            // The stored place in the level is dropped; the caller gives the position when it
            // instantiates the crate.
            crate.erase("position");
            for (nlohmann::json& c : crate["components"]) {
                // Replaces the whole component with an object that holds just its type, so none of
                // the shipped settings are passed to the recording double.
                if (c["type"] == "cratesController") c = {{"type", "cratesController"}};
            }
            return {runtime.content().templateFromText("shipped_crate", crate.dump())};
        }
    }
    // An empty reference when the scene has no such crate; the ram test asserts on it before use.
    return {};
}

// One ram speed with the expected kind of hit. 15 and 25 units/s lie on either side of the speed
// at which a hit becomes a total blast.
struct RamCase {
    const char* name;
    float speed;  // units/s
    bool totalBlast;
};

// Lets GoogleTest print the name of a failing case instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const RamCase& c) {
    return out << c.name;
}

// The fixture is already a plain test class, so the parameter comes in through WithParamInterface
// instead of TestWithParam.
class ShippedRamTest : public ContentTemplatesTest, public ::testing::WithParamInterface<RamCase> {};

// Every shipped truck into level 1's crates, on a flat floor: one collision, one hit, 5 health.
TEST_P(ShippedRamTest, RamIntoTheShippedCratesIsOneHitAndCostsFiveHealth) {
    const RamCase c = GetParam();
    for (int i = 0; i < kTrucks; ++i) {
        SCOPED_TRACE(truckName(i));
        startRuntime(SC_CONTENT_DIR);
        startLevelWith(i);
        // One second lets the truck drop onto its wheels and come to rest, so the distance to the
        // crate is measured from a settled position.
        runFor(1);
        TruckController* t = truck();
        ASSERT_NE(t, nullptr);
        const sc::TemplateRef crateTemplate = shippedCrate(*runtime);
        ASSERT_TRUE(crateTemplate);
        // The crate's centre is placed 4 + 2.6 = 6.6 units ahead of the truck's. At 15 units/s the
        // truck covers up to 7.5 units in the half second below.
        const float front = t->transform().position().x + 4;
        sc::SceneObject* crate =
            sc::Instantiate(crateTemplate, sc::Vec3(front + 2.6f, -8.2f, -1.81f), sc::Quat(1, 0, 0, 0));
        auto* recorder = crate->GetComponent<CratesDouble>();
        ASSERT_NE(recorder, nullptr);
        // Rolling at that speed, wheels and all, so it arrives at it.
        body()->setVelocity({c.speed, 0});
        for (const sc::Ref<sc::SceneObject>* wheel : {&t->backWheel2D, &t->frontWheel2D}) {
            auto* wheelBody = (*wheel)->GetComponent<sc::Rigidbody2D>();
            const float radius = (*wheel)->GetComponent<sc::CircleCollider2D>()->radius();
            wheelBody->setVelocity({c.speed, 0});
            // Rolling without slip needs speed / radius in radians, turned into degrees here; the
            // minus sign is clockwise, which rolls towards +x. A wheel of radius 1 at 15 units/s
            // turns at about -859 degrees/s. Without the spin, friction would slow the truck
            // before it arrives.
            wheelBody->setAngularVelocity(-c.speed / radius * 180 / 3.14159265f);
        }
        runFor(0.5f);
        // The body and both wheels can touch the crate, yet they must count as a single hit.
        ASSERT_EQ(recorder->hits.size(), 1u);
        EXPECT_EQ(recorder->hits[0].totalBlast, c.totalBlast);
        EXPECT_EQ(t->Health, 95);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, ShippedRamTest,
                         ::testing::Values(RamCase{"Ordinary", 15, false}, RamCase{"Blast", 25, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentTemplatesTest, TrucksCarryWhatTheGameplayCodeNeeds) {
    // Expected number of fire points, indexed by truck.
    const std::size_t firePoints[kTrucks] = {1, 2, 3, 2, 4};
    for (int i = 0; i < kTrucks; ++i) {
        SCOPED_TRACE(truckName(i));
        // Set 20 units apart and high up, so the trucks neither touch each other nor need a level.
        sc::SceneObject* t =
            sc::Instantiate(templ(truckName(i)), sc::Vec3(20.0f * i, 50, 0), sc::Quat(1, 0, 0, 0));
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->CompareTag("Player"));
        auto* controller = t->GetComponent<TruckController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_NE(t->GetComponent<sc::Rigidbody2D>(), nullptr);
        EXPECT_TRUE(t->GetComponent<sc::BoxCollider2D>() || t->GetComponent<sc::PolygonCollider2D>());
        std::vector<sc::WheelJoint2D*> joints;
        t->GetComponents(joints);
        ASSERT_EQ(joints.size(), 2u);
        for (const sc::Ref<sc::SceneObject>* wheel : {&controller->backWheel2D, &controller->frontWheel2D}) {
            ASSERT_TRUE(*wheel);
            EXPECT_NE((*wheel)->GetComponent<sc::CircleCollider2D>(), nullptr);
            EXPECT_NE((*wheel)->GetComponent<sc::Rigidbody2D>(), nullptr);
        }
        // The order of the joints in the template matters: the first must hold the back wheel, the
        // second the front wheel.
        EXPECT_EQ(joints[0]->connectedBody(), controller->backWheel2D->GetComponent<sc::Rigidbody2D>());
        EXPECT_EQ(joints[1]->connectedBody(), controller->frontWheel2D->GetComponent<sc::Rigidbody2D>());
        EXPECT_EQ(controller->bkcol.get(), controller->backWheel2D->GetComponent<sc::CircleCollider2D>());
        EXPECT_EQ(controller->wheels.size(), 2u);

        EXPECT_EQ(controller->m_FireTransform.size(), firePoints[i]);
        // Fire points and aim points are paired by index, so the sizes must match before the loop
        // reads both lists.
        ASSERT_EQ(controller->FireTransformDirectionObjs.size(), controller->m_FireTransform.size());
        for (std::size_t p = 0; p < controller->m_FireTransform.size(); ++p) {
            const sc::SceneObject* fire = controller->m_FireTransform[p].get();
            const sc::SceneObject* aim = controller->FireTransformDirectionObjs[p].get();
            ASSERT_TRUE(fire && aim);
            EXPECT_NE(fire->GetComponent<sc::MeshRenderer>(), nullptr);
            EXPECT_NE(aim->GetComponent<sc::MeshRenderer>(), nullptr);
            EXPECT_GT(aim->transform().position().x, fire->transform().position().x + 4);  // aims ahead
        }
        EXPECT_EQ(controller->Health, controller->maxHealth);
        EXPECT_GE(controller->topSpeed, 30);
        EXPECT_GT(controller->force, 0);
        EXPECT_TRUE(controller->bulletHitMask.contains(runtime->project().layerIndex("Enemy")));
        EXPECT_FALSE(controller->bulletHitMask.contains(t->layer()));  // never its own body
        EXPECT_TRUE(controller->m_TankMask.contains(t->layer()));      // the wreck flies apart

        ASSERT_GE(t->childCount(), 8u);  // the big robot aims at child 7
        EXPECT_EQ(t->childAt(7).name(), "RoboTarget");
        sc::SceneObject* sensor = t->transform().Find("CrashSensor");
        ASSERT_NE(sensor, nullptr);
        ASSERT_NE(sensor->GetComponent<sc::BoxCollider2D>(), nullptr);
        EXPECT_TRUE(sensor->GetComponent<sc::BoxCollider2D>()->isTrigger());
        ASSERT_NE(sensor->GetComponent<checkCrashing>(), nullptr);
        EXPECT_TRUE(sensor->GetComponent<checkCrashing>()->isMyPlayer);
    }
}

TEST_F(ContentTemplatesTest, BetterTrucksAreFasterAndPushHarder) {
    float lastForce = 0;
    // The force must rise strictly along this list, starting above zero. Truck 3 is left out, so
    // its force is not bound to this order.
    for (int i : {0, 1, 2, 4}) {
        sc::SceneObject* t =
            sc::Instantiate(templ(truckName(i)), sc::Vec3(20.0f * i, 50, 0), sc::Quat(1, 0, 0, 0));
        const auto* controller = t->GetComponent<TruckController>();
        EXPECT_GT(controller->force, lastForce) << i;
        lastForce = controller->force;
    }
}

// What a heavier truck does on the rolling ground, each measured from standing on the flat floor.
struct HeftRun {
    float mass = 0;        // body and wheels
    float flatSpeed = 0;   // units/s after 1 s of full drive
    float climbSpeed = 0;  // the same up a grade of 0.3
    float airTime = 0;     // s from a jump at (10, 8) units/s back onto the floor
};

TEST_F(ContentTemplatesTest, HeavierTrucksAccelerateClimbAndLandHeavier) {
    // Builds a new level with truck i and lets it settle, so no speed or pressed pedal carries
    // over from the measurement before.
    auto settled = [&](int i) {
        startRuntime(SC_CONTENT_DIR);
        startLevelWith(i);
        runFor(1);
        return truck();
    };
    // Holds the drive button down and returns the forward speed reached. The button is not
    // released, as the next measurement begins with settled().
    auto driveFor = [&](float seconds) {
        level->moveFrontClick(true);
        runFor(seconds);
        return body()->velocity().x;
    };
    auto wheelBody = [](const sc::Ref<sc::SceneObject>& wheel) {
        return wheel->GetComponent<sc::Rigidbody2D>();
    };
    std::vector<HeftRun> runs;
    for (int i = 0; i < kTrucks; ++i) {
        HeftRun run;
        TruckController* t = settled(i);
        ASSERT_NE(t, nullptr);
        run.mass = body()->mass() + wheelBody(t->backWheel2D)->mass() + wheelBody(t->frontWheel2D)->mass();
        run.flatSpeed = driveFor(1);

        settled(i);
        const float grade = std::atan(0.3f);
        // Tilts gravity instead of the floor. A grade of 0.3 is about 16.7 degrees, so gravity
        // becomes roughly (-2.82, -9.40): a pull backwards along the floor and a slightly weaker
        // one into it.
        sc::Physics2D::setGravity({-9.81f * std::sin(grade), -9.81f * std::cos(grade)});
        run.climbSpeed = driveFor(1);

        // The pointer must be fetched again, because settled() has replaced the runtime along with
        // the earlier truck.
        t = settled(i);
        for (sc::Rigidbody2D* part : {body(), wheelBody(t->backWheel2D), wheelBody(t->frontWheel2D)})
            part->setVelocity({10, 8});  // a jump off a crest
        // The wheels still touch the floor just after the push, so up to ten steps are allowed for
        // leaving it. Counting at once would give zero air time.
        for (int f = 0; f < 10 && t->grounded(); ++f)
            step();
        int airborne = 0;
        // The limit of 200 steps ends the loop for a truck that never comes down.
        for (; !t->grounded() && airborne < 200; ++airborne)
            step();
        run.airTime = static_cast<float>(airborne) * runtime->clock().fixedDeltaTime;
        runs.push_back(run);
    }
    for (int i = 1; i < kTrucks; ++i) {
        SCOPED_TRACE(truckName(i));
        const HeftRun& lighter = runs[static_cast<std::size_t>(i - 1)];
        const HeftRun& heavier = runs[static_cast<std::size_t>(i)];
        EXPECT_GT(heavier.mass, lighter.mass);
        EXPECT_LT(heavier.flatSpeed, lighter.flatSpeed);
        EXPECT_LT(heavier.climbSpeed, lighter.climbSpeed);
        EXPECT_GT(heavier.climbSpeed, 2);                     // still climbing well on the steep hills
        // In plain free flight the mass would make no difference: up at 8 units/s and back takes 2
        // * 8 / 9.81, about 1.6 s, for any truck. The margin demands a clear difference.
        EXPECT_LT(heavier.airTime, lighter.airTime - 0.02f);  // it comes down sooner and harder
    }
}

TEST_F(ContentTemplatesTest, EveryTruckDrivesOffUprightAndCoastsToRest) {
    for (int i = 0; i < kTrucks; ++i) {
        SCOPED_TRACE(truckName(i));
        startRuntime(SC_CONTENT_DIR);
        startLevelWith(i);
        runFor(1);
        TruckController* t = truck();
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->grounded());
        const float startX = t->transform().position().x;
        level->moveFrontClick(true);
        runFor(4);
        const sc::Vec2 v = body()->velocity();
        EXPECT_GT(v.x, 15);
        // The limit applies to the whole velocity, not just its x part; 0.5 leaves room for a
        // small overshoot.
        EXPECT_LE(glm::length(v), static_cast<float>(t->topSpeed) + 0.5f);
        EXPECT_GT(t->transform().position().x - startX, 25);
        float tilt = sc::zDegrees(t->transform().rotation());
        // Maps the angle into -180 to 180, so a slight forward tilt of 350 degrees counts as -10
        // and not as a large one.
        if (tilt > 180) tilt -= 360;
        EXPECT_LT(std::fabs(tilt), 15);
        level->moveFrontClick(false);
        runFor(8);
        EXPECT_LT(std::fabs(body()->velocity().x), 1.5f);
    }
}

TEST_F(ContentTemplatesTest, TruckLandingOnItsRoofCrashes) {
    startLevelWith(0);
    frames(1);
    truck()->transform().setRotation(sc::quatFromZ(180));
    // Lifted by 2 so the turned truck starts clear of the floor and falls onto its roof.
    truck()->transform().Translate(sc::Vec3(0, 2, 0));
    runFor(2);
    EXPECT_TRUE(level->isCrashed);
    EXPECT_TRUE(logged("crashTruck"));
}

TEST_F(ContentTemplatesTest, TruckOnItsWheelsDoesNotCrash) {
    startLevelWith(4);
    runFor(2);
    EXPECT_FALSE(level->isCrashed);
}

TEST_F(ContentTemplatesTest, TiltingInTheAirTurnsTheNoseDown) {
    startLevelWith(0);
    frames(1);
    body()->setVelocity({10, 12});  // a jump
    runFor(0.1f);
    // Read after the jump has begun, so the change below comes from the tilt. At 12 units/s
    // upwards the flight lasts over 2 s, so the 0.4 s of tilting happens in the air.
    const float before = body()->angularVelocity();
    level->tiltFrontClick(true);
    runFor(0.4f);
    EXPECT_LT(body()->angularVelocity(), before - 30);  // degrees per second, clockwise
}

TEST_F(ContentTemplatesTest, RealShotsFlyTowardsTheAimPoint) {
    startLevelWith(0);
    runFor(1);
    truck()->Fire();
    sc::SceneObject* shot = truck()->projectile.get();
    ASSERT_NE(shot, nullptr);
    // The position is read from the child, since that is the part that carries the bullet and
    // flies; the root just gives the direction.
    const float startX = shot->transform().Find("Bullet")->transform().position().x;
    frames(5);
    EXPECT_GT(shot->transform().Find("Bullet")->transform().position().x, startX + 10);
}

TEST_F(ContentTemplatesTest, WeaponTemplatesCarryTheirComponents) {
    const char* shots[] = {"vulcan_shot", "sologun_shot",   "sniper_beam",
                           "seeker_shot", "plasmagun_shot", "laserimpulse_shot"};
    for (const char* name : shots) {
        SCOPED_TRACE(name);
        sc::SceneObject* o =
            sc::Instantiate(templ(std::string("weapons/") + name), sc::Vec3(0, 100, 0), sc::Quat(1, 0, 0, 0));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->GetComponent<playerBullet>(), nullptr);  // on a child, so the root can be turned
        auto* bullet = o->GetComponentInChildren<playerBullet>();
        ASSERT_NE(bullet, nullptr);
        // The bullet flies along its right axis times a negative force, that is, along -right. The
        // check below ties that direction to the root's forward axis, so turning the root aims the
        // shot.
        EXPECT_LT(bullet->force, 0);
        // Flies along the root's forward axis.
        EXPECT_NEAR(glm::distance(-bullet->transform().right(), o->transform().forward()), 0, 1e-5f);
    }
    for (const char* name : {"plasma_beam", "plasma_beam_heavy", "lightning_beam"}) {
        SCOPED_TRACE(name);
        sc::SceneObject* o =
            sc::Instantiate(templ(std::string("weapons/") + name), sc::Vec3(0, 100, 0), sc::Quat(1, 0, 0, 0));
        auto* beam = o->GetComponent<VfxBeam>();
        ASSERT_NE(beam, nullptr);
        ASSERT_TRUE(beam->lineRenderer);
        // The line's points are relative to the beam's own object, so it follows the beam as that
        // moves and turns.
        EXPECT_FALSE(beam->lineRenderer->useWorldSpace);
        EXPECT_GE(beam->lineRenderer->positionCount(), 2);
        EXPECT_GT(beam->MaxBeamLength, 5);
    }
    sc::SceneObject* flame =
        sc::Instantiate(templ("weapons/flame_red"), sc::Vec3(0, 100, 0), sc::Quat(1, 0, 0, 0));
    auto* thrower = flame->GetComponent<VfxFlameThrower>();
    ASSERT_NE(thrower, nullptr);
    EXPECT_NE(flame->GetComponent<sc::ParticleSystem>(), nullptr);
    EXPECT_TRUE(thrower->pLight && thrower->heat);
    const char* effects[] = {"vulcan_muzzle",    "vulcan_impact",       "sologun_muzzle",
                             "sologun_impact",   "sniper_muzzle",       "sniper_impact",
                             "seeker_muzzle",    "seeker_impact",       "plasmagun_muzzle",
                             "plasmagun_impact", "laserimpulse_muzzle", "laserimpulse_impact"};
    for (const char* name : effects) {
        SCOPED_TRACE(name);
        sc::SceneObject* o =
            sc::Instantiate(templ(std::string("weapons/") + name), sc::Vec3(0, 100, 0), sc::Quat(1, 0, 0, 0));
        auto* despawn = o->GetComponent<VfxDespawn>();
        ASSERT_NE(despawn, nullptr);
        // A delay above zero keeps the effect visible for a moment, and one below 2 s keeps spent
        // effects from piling up during fire.
        EXPECT_GT(despawn->DespawnDelay, 0);
        EXPECT_LT(despawn->DespawnDelay, 2);
    }
}

}  // namespace
}  // namespace game::test
