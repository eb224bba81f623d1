// The player's hit check reaches every enemy class by its tag and registered name, and a beam
// turret turns towards a live spaceship the player is targeting.
#include <algorithm>
#include <functional>
#include <string_view>

#include "game/enemies/JunkCarController.h"
#include "game/enemies/OppTruckController.h"
#include "game/enemies/VfxBeamEnemy.h"
#include "game/enemies/bigRoboController.h"
#include "game/enemies/enemy1Controller.h"
#include "game/enemies/roboController.h"
#include "game/enemies/spaceShipController.h"
#include "game/enemies/staticEnemy1Controller.h"
#include "game/enemies/staticEnemy2Controller.h"
#include "game/progress/EnemyTally.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace game::test {
namespace {

// Builds one enemy at a time, sends hits through the level's playerBulletHitCheck, and reads back
// the health left and the tally of destroyed kinds. target gives the enemy Health 5 and leaves its
// collider in box, which the helpers and the tests share. A new target call replaces box, so a hit
// meant for one enemy has to come before the next is built. One step runs between building and
// hitting, so the enemy has had a frame first. The beam test uses neither target nor box: it sets
// up a ship and a turret and compares directions.
class HitDispatchEnemyTest : public EnemyFixture {
  protected:
    template <class T>
    T* target(const std::string& tag) {
        sc::SceneObject* object = runtime.createObject(tag + "Target");
        object->setTag(tag);
        object->AddComponent<sc::Rigidbody2D>()->setBodyType(sc::RigidbodyType2D::Kinematic);
        box = object->AddComponent<sc::BoxCollider2D>();
        T* enemy = object->AddComponent<T>();
        enemy->Health = 5;
        return enemy;
    }
    // With Health 5 and damage 2, a plain hit returns 3. With blast set, the kinds that a blast
    // kills outright return 0 instead.
    template <class T>
    float healthAfterHit(const std::string& tag, bool blast) {
        T* enemy = target<T>(tag);
        steps(1);
        level->enemyDamageValue = 2;
        level->playerBulletHitCheck(*box, blast, false);
        return enemy->Health;
    }

    // Health 5: two hits of 2 leave it standing, the third breaks it.
    template <class T>
    float hitsOf(const std::string& tag) {
        T* enemy = target<T>(tag);
        steps(1);
        level->enemyDamageValue = 2;
        level->playerBulletHitCheck(*box, false, false);
        level->playerBulletHitCheck(*box, false, false);
        return enemy->Health;
    }

    sc::BoxCollider2D* box = nullptr;
};

TEST_F(HitDispatchEnemyTest, ThePlayersHitsReachEveryEnemyClass) {
    EXPECT_FLOAT_EQ(healthAfterHit<enemy1Controller>("Enemy", false), 3);
    EXPECT_FLOAT_EQ(healthAfterHit<staticEnemy1Controller>("Enemy", false), 3);
    EXPECT_FLOAT_EQ(healthAfterHit<staticEnemy2Controller>("Enemy", false), 3);
    EXPECT_FLOAT_EQ(healthAfterHit<OppTruckController>("Enemy", true), 0);
    EXPECT_FLOAT_EQ(healthAfterHit<JunkCarController>("JunkCar", false), 3);
    EXPECT_FLOAT_EQ(healthAfterHit<roboController>("robo", true), 0);
    // The big robot takes a blast as ordinary damage, so 5 - 2 leaves 3 where the truck and the
    // small robot drop to 0.
    EXPECT_FLOAT_EQ(healthAfterHit<bigRoboController>("BigRobo", true), 3);
    EXPECT_FLOAT_EQ(healthAfterHit<spaceShipController>("EnemyShip", false), 3);
}

// Each kind counts for the awards once it breaks, whatever broke it, and only then.
TEST_F(HitDispatchEnemyTest, EveryEnemyKindIsTalliedWhenItBreaks) {
    struct Kind {
        std::string_view name;
        // The call is deferred because hitsOf overwrites box: run inside the loop, it leaves box
        // on the enemy that the third hit must reach.
        std::function<float()> hitTwice;  // health left after two hits of 2
    };
    const Kind kinds[] = {
        {"enemy1Controller", [&] { return hitsOf<enemy1Controller>("Enemy"); }},
        {"staticEnemy1Controller", [&] { return hitsOf<staticEnemy1Controller>("Enemy"); }},
        {"staticEnemy2Controller", [&] { return hitsOf<staticEnemy2Controller>("Enemy"); }},
        {"OppTruckController", [&] { return hitsOf<OppTruckController>("Enemy"); }},
        {"JunkCarController", [&] { return hitsOf<JunkCarController>("JunkCar"); }},
        {"roboController", [&] { return hitsOf<roboController>("robo"); }},
        {"bigRoboController", [&] { return hitsOf<bigRoboController>("BigRobo"); }},
        {"spaceShipController", [&] { return hitsOf<spaceShipController>("EnemyShip"); }},
    };
    // Starting from the mask as it stands and adding one bit per kind lets the equality check
    // below also catch a break that sets some other kind's bit.
    int expected = EnemyTally::destroyedMask();
    for (const Kind& kind : kinds) {
        const auto at = std::find(EnemyTally::kKinds.begin(), EnemyTally::kKinds.end(), kind.name);
        ASSERT_NE(at, EnemyTally::kKinds.end()) << kind.name;
        // The bit number is the kind's position in kKinds, so the entry at position 2 has the mask
        // value 4.
        const int bit = 1 << (at - EnemyTally::kKinds.begin());
        EXPECT_GT(kind.hitTwice(), 0) << kind.name;
        EXPECT_EQ(EnemyTally::destroyedMask() & bit, 0) << kind.name << " counted before it broke";
        // The enemy is down to 5 - 2 - 2 = 1 here, so this hit breaks it; the mask is read after
        // one more step.
        level->playerBulletHitCheck(*box, false, false);
        steps(1);
        expected |= bit;
        EXPECT_EQ(EnemyTally::destroyedMask(), expected) << kind.name;
    }
}

TEST_F(HitDispatchEnemyTest, ABeamTurretTurnsItsBeamTowardsALiveTargetedSpaceship) {
    sc::SceneObject* ship = runtime.createObject("Ship");
    ship->setLayer(runtime.project().layerIndex("EnemyShip"));
    ship->transform().setPosition(sc::Vec3(-10, 20, 0));
    ship->AddComponent<spaceShipController>();
    level->blastObj = ship;

    sc::SceneObject* object = runtime.createObject("BeamTurret");
    auto* turret = object->AddComponent<staticEnemy2Controller>();
    turret->m_FireTransform.emplace_back(marker("FirePoint", sc::Vec3(-1.5f, 0.5f, 0), object));
    // The fire and aim points share y 0.5, so the line between them is level while the ship sits
    // at y 20. A beam that kept to that line would fail the direction check.
    turret->FireTransformDirectionObjs.emplace_back(marker("AimPoint", sc::Vec3(-10, 0.5f, 0), object));
    placeTruck(-35, 30);
    steps(2);
    EXPECT_EQ(count("projecting to spaceship"), 1);
    auto* beam = runtime.FindObjectOfType<VfxBeamEnemy>();
    ASSERT_NE(beam, nullptr);
    // Both vectors have length 1, so their dot product is the cosine of the angle between them;
    // 0.999 allows about 2.6 degrees.
    const sc::Vec3 toShip = glm::normalize(ship->transform().position() - beam->transform().position());
    EXPECT_NEAR(glm::dot(beam->transform().forward(), toShip), 1, 1e-3f);
}

}  // namespace
}  // namespace game::test
