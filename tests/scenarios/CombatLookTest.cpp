// What a player sees of a fight on the shipped content: every break shows the shared blast and
// shakes the camera, its debris comes to rest on the road near where it broke and never inside the
// truck, and the boss shows its health bar during the fight.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MenuSessionFixture.h"
#include "game/enemies/BossHealthBar.h"
#include "game/enemies/bigRoboController.h"
#include "game/gameplay/CameraShake.h"
#include "game/gameplay/Damageable.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/level/TrackGround.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

namespace {

constexpr int kSecond = 35;  // headless frames

class CombatLookTest : public sc::test::MenuSessionFixture {
  protected:
    void launchLevel(int level) {
        session.reset();
        resetProcess();
        sc::app::LaunchOptions options;
        options.headless = true;
        options.contentDir = SC_CONTENT_DIR;
        options.dataDir = dir.string();
        options.level = level;
        session = std::make_unique<sc::app::GameSession>(options, sc::app::addHeadlessModules);
        game::gamePlayHandler::showHelp = false;  // no first-time hint stopping the clock
        waitFor([&] { return runtime().Find("Truck0") != nullptr; }, 5 * kSecond);
    }

    game::Damageable* damageableAt(const std::string& path) {
        sc::SceneObject* object = runtime().Find(path);
        if (!object) return nullptr;
        for (std::size_t i = 0; i < object->componentCount(); ++i)
            if (auto* d = dynamic_cast<game::Damageable*>(&object->componentAt(i))) return d;
        return nullptr;
    }

    // The highest road surface of the active level under world x, and the road's depth band.
    struct Road {
        float height = -1e9f;
        float zMin = 0, zMax = 0;
    };
    Road roadUnder(float x) {
        Road road;
        std::vector<game::TrackGround*> grounds;
        runtime().FindObjectsOfType(grounds);
        for (game::TrackGround* ground : grounds) {
            if (!ground->gameObject().activeInHierarchy() || ground->points.empty()) continue;
            const sc::Vec3 at = ground->transform().position();
            const float local = x - at.x;
            if (local < ground->points.front().x || local > ground->points.back().x) continue;
            const float h = at.y + ground->surfaceHeight(local);
            if (h <= road.height) continue;
            road.height = h;
            road.zMin = at.z - ground->depth / 2;
            road.zMax = at.z + ground->depth / 2;
        }
        return road;
    }

    std::vector<sc::Rigidbody*> debrisUnder(const std::string& path) {
        std::vector<sc::Rigidbody*> out;
        sc::SceneObject* root = runtime().Find(path);
        if (root) root->GetComponentsInChildren<sc::Rigidbody>(out, true);
        return out;
    }

    // Within 1.5 s of a break: the blast's chunks fly near `at` and the drawing camera shakes.
    // Gives the frames it ran.
    int expectBlastNear(const sc::Vec3& at) {
        const sc::SceneObject* chunks = runtime().Find("BlastEffect/Debris");
        const auto* emitter = chunks ? chunks->GetComponent<sc::ParticleSystem>() : nullptr;
        EXPECT_NE(emitter, nullptr) << "no flying chunks in the shared blast";
        if (!emitter) return 0;
        bool flew = false, shook = false;
        int i = 0;
        for (; i < 3 * kSecond / 2 && !(flew && shook); ++i) {
            frame();
            flew = flew ||
                   (emitter->particleCount() > 10 && glm::distance(chunks->transform().position(), at) < 4);
            const sc::Camera* camera = sc::Camera::main();
            const auto* shake = camera ? camera->gameObject().GetComponent<game::CameraShake>() : nullptr;
            shook =
                shook ||
                (shake && glm::length(game::CameraShake::offsetAt(shake->strength, shake->elapsed)) > 0.01f);
        }
        EXPECT_TRUE(flew);
        EXPECT_TRUE(shook);
        return i;
    }
};

struct BreakCase {
    int level;
    const char* path;
};

class DebrisTest : public CombatLookTest, public ::testing::WithParamInterface<BreakCase> {};

// Rammed crates flew 18 m up and 8-12 m/s across the road's depth (and slid on for 30 m): off the
// road's 3D surface they fell for ever, seen for seconds high in the sky; the gate after the boss
// went the same way. The shared blast showed nothing (its emitter does not play on being switched on), and
// the tanker, the hostile truck, the spaceship and the player's truck did not call it at all.
TEST_P(DebrisTest, ShowsTheBlastAndComesToRestOnTheRoadWithinFiveSeconds) {
    launchLevel(GetParam().level);
    game::Damageable* target = damageableAt(GetParam().path);
    ASSERT_NE(target, nullptr) << GetParam().path;
    const sc::Vec3 broke = runtime().Find(GetParam().path)->transform().position();
    target->calculateDamage(1, true);  // a ram at blast speed
    for (int i = expectBlastNear(broke); i < 5 * kSecond; ++i)
        frame();
    const std::vector<sc::Rigidbody*> pieces = debrisUnder(GetParam().path);
    ASSERT_FALSE(pieces.empty());
    for (sc::Rigidbody* piece : pieces) {
        SCOPED_TRACE(piece->gameObject().path());
        const sc::Vec3 at = piece->worldCenterOfMass();
        const Road road = roadUnder(at.x);
        ASSERT_GT(road.height, -1e8f) << "no road under x=" << at.x;
        EXPECT_LT(glm::length(piece->velocity()), 0.5f);
        EXPECT_GT(at.y, road.height - 0.5f);
        EXPECT_LT(at.y, road.height + 3.5f);
        EXPECT_GE(at.z, road.zMin);
        EXPECT_LE(at.z, road.zMax);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, DebrisTest,
                         ::testing::Values(BreakCase{1, "Level1/Crates"}, BreakCase{1, "Level1/Barrels"},
                                           BreakCase{1, "Level1/Door"}, BreakCase{1, "Level1/OilTanker"},
                                           BreakCase{9, "Level9/GunTurret"}, BreakCase{9, "Level9/OppTruck"},
                                           BreakCase{9, "Level9/Gate"}),
                         [](const ::testing::TestParamInfo<BreakCase>& info) {
                             std::string name = info.param.path;
                             for (char& c : name)
                                 if (c == '/') c = '_';
                             return name;
                         });

TEST_F(CombatLookTest, TheTrucksCrashShowsTheBlast) {
    launchLevel(1);
    game::TruckController* truck = game::TruckController::Instance();
    ASSERT_NE(truck, nullptr);
    const sc::Vec3 at = truck->transform().position();
    truck->crashTruck(nullptr);
    expectBlastNear(at);
}

// The boss's stand rose 35.7 units when it died: the gate on it hung in the sky for the rest of
// the level and the robot's wreck rode up with it before falling back.
TEST_F(CombatLookTest, AfterTheBossTheGateSinksAndTheWreckLiesOnTheRoad) {
    launchLevel(9);
    game::Damageable* boss = damageableAt("Level9/BigRoboStand/BigRobo");
    ASSERT_NE(boss, nullptr);
    const float road = roadUnder(runtime().Find("Level9/BigRoboStand")->transform().position().x).height;
    float highest = -1e9f;
    boss->calculateDamage(1000, false);
    for (int i = 0; i < 8 * kSecond; ++i) {
        frame();
        highest = std::max(highest, runtime().Find("Level9/BigRoboStand/BigRobo")->transform().position().y);
    }
    EXPECT_LT(highest, road + 4) << "the wreck rode up";
    const sc::SceneObject* gate = runtime().Find("Level9/BigRoboStand/Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_LT(gate->transform().position().y + 10, road) << "the gate's top is under the road";
    const std::vector<sc::Rigidbody*> wreck = debrisUnder("Level9/BigRoboStand/BigRobo");
    ASSERT_FALSE(wreck.empty());
    EXPECT_LT(glm::length(wreck.front()->velocity()), 0.5f);
}

// The boss had no health bar at all.
TEST_F(CombatLookTest, TheBossBarShowsInTheFightAndEmpties) {
    launchLevel(9);
    sc::SceneObject* boss = runtime().Find("Level9/BigRoboStand/BigRobo");
    ASSERT_NE(boss, nullptr);
    auto* bar = boss->GetComponentInChildren<game::BossHealthBar>(true);
    ASSERT_NE(bar, nullptr);
    frame();
    EXPECT_FALSE(bar->shown()) << "the truck is far from the fight";

    // The truck drops in 20 units before the boss, wheels and all.
    game::TruckController* truck = game::TruckController::Instance();
    ASSERT_NE(truck, nullptr);
    const sc::Vec3 shift = boss->transform().position() + sc::Vec3(-20, 3, 0) - truck->transform().position();
    for (sc::SceneObject* part : {&truck->gameObject(), truck->backWheel2D.get(), truck->frontWheel2D.get()})
        part->transform().setPosition(part->transform().position() + sc::Vec3(shift.x, shift.y, 0));
    frame();
    frame();
    ASSERT_TRUE(bar->shown());
    EXPECT_GT(bar->filled(), 0.9f);
    const sc::SceneObject* fill = runtime().Find("Level9/BigRoboStand/BigRobo/HealthBar/Bar/Fill");
    ASSERT_NE(fill, nullptr);
    auto* robot = boss->GetComponent<game::bigRoboController>();
    const float full = bar->fullHealth;
    EXPECT_EQ(full, 30) << "the shipped boss's health";
    robot->calculateDamage(robot->Health - full / 2, false);
    frame();
    EXPECT_NEAR(bar->filled(), 0.5f, 1e-4f);
    EXPECT_NEAR(fill->transform().localScale().x, 0.5f, 1e-4f);
    robot->calculateDamage(full, false);
    frame();
    EXPECT_TRUE(bar->shown());
    EXPECT_FLOAT_EQ(bar->filled(), 0);
    for (int i = 0; i < 2 * kSecond; ++i)
        frame();
    EXPECT_FALSE(bar->shown()) << "gone once the boss has fallen";
}

// Debris is 3D and the truck 2D: a hostile truck's wreck slid into the player's truck and was
// drawn inside it. A crate dropped on the truck at rest lands on it or falls off beside it.
TEST_F(CombatLookTest, DebrisNeverEntersTheTruck) {
    launchLevel(1);
    game::TruckController* truck = game::TruckController::Instance();
    ASSERT_NE(truck, nullptr);
    for (int i = 0; i < kSecond; ++i)
        frame();  // settled on its wheels
    const sc::Bounds2D body = truck->GetComponent<sc::Collider2D>()->bounds();
    sc::SceneObject* crate = runtime().createObject("FallingCrate");
    const sc::Vec3 truckAt = truck->transform().position();
    crate->transform().setPosition(sc::Vec3((body.min.x + body.max.x) / 2, body.max.y + 2, truckAt.z));
    crate->AddComponent<sc::BoxCollider>();
    crate->AddComponent<sc::Rigidbody>();
    for (int i = 0; i < 3 * kSecond; ++i) {
        frame();
        const sc::Vec3 p = crate->transform().position();
        const bool inside = p.x > body.min.x + 0.3f && p.x < body.max.x - 0.3f && p.y > body.min.y + 0.3f &&
                            p.y < body.max.y - 0.3f;
        ASSERT_FALSE(inside) << "frame " << i << ": the crate is inside the truck at " << p.x << ", " << p.y;
    }
}

TEST(CameraShakeTest, DiesAwayToNothing) {
    const float strength = game::CameraShake::kAmplitude;
    float largestEarly = 0;
    for (float t = 0.01f; t < 0.1f; t += 0.01f)
        largestEarly = std::max(largestEarly, glm::length(game::CameraShake::offsetAt(strength, t)));
    EXPECT_GT(largestEarly, strength * 0.5f);
    EXPECT_LT(glm::length(game::CameraShake::offsetAt(strength, game::CameraShake::kDuration * 0.9f)),
              strength * 0.05f);
    EXPECT_EQ(game::CameraShake::offsetAt(strength, game::CameraShake::kDuration), sc::Vec3(0, 0, 0));
}

}  // namespace
