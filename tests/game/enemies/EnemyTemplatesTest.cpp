// The enemy templates the levels place: every one loads, builds and holds what its class needs,
// a turret from its template shoots the truck, and the spaceship is a target the guns turn to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/audio/AudioClipManager.h"
#include "game/audio/AudioTypes.h"
#include "game/audio/PlaySound.h"
#include "game/audio/SoundManager.h"
#include "game/enemies/EnemiesTypes.h"
#include "game/enemies/EnemyShot.h"
#include "game/enemies/bigRoboController.h"
#include "game/enemies/enemyBullet.h"
#include "game/enemies/roboController.h"
#include "game/enemies/spaceShipController.h"
#include "game/enemies/staticEnemy1Controller.h"
#include "game/gameplay/Damageable.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/level/LevelTypes.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Runtime.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2DTypes.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics3d/Physics3DTypes.h"
#include "platform/render/Animation.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/tween/Tween.h"

namespace game::test {
namespace {

// Builds the shipped enemy and truck templates in a running Runtime and checks the resulting
// objects: tags, colliders, layers, clips, break sounds, shots and aiming. A test gets a template
// through load(), places it with Instantiate and then moves time on with runtime.frame(). Where a
// controller or the level handler would interfere, the test disables it and calls its methods or
// sets its fields by hand. Class-level state is reset around each test, because the tests share
// one process and would otherwise see what an earlier one left behind.
class EnemyTemplatesTest : public ::testing::Test {
  protected:
    // The runtime member is constructed before this body runs, so the types are registered after
    // the runtime exists but before a test body loads its first template.
    EnemyTemplatesTest() {
        sc::registerPhysics2DTypes();
        sc::registerPhysics3DTypes();
        sc::registerRenderTypes();
        sc::registerTweenTypes();
        sc::registerAudioTypes();
        registerEnemiesTypes();
        registerLevelTypes();
        registerGameAudioTypes();
        sc::Registry::resetClassState();
    }
    // A destructor body runs before the members are destroyed, so the class state is reset while
    // the runtime and its objects still exist.
    ~EnemyTemplatesTest() override { sc::Registry::resetClassState(); }

    sc::TemplateRef load(const std::string& name) {
        return sc::TemplateRef{runtime.content().loadTemplate(name)};
    }

    sc::Runtime runtime{sc::RuntimeOptions{SC_CONTENT_DIR, 3}};
};

// Walking the directory means that a template added later is tested without a change here. The
// objects stay in the scene, all at the origin.
TEST_F(EnemyTemplatesTest, EveryEnemyTemplateLoadsAndBuilds) {
    const std::filesystem::path dir = std::filesystem::path(SC_CONTENT_DIR) / "templates" / "enemies";
    int built = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // The stem drops the extension, so the file for robo becomes the template name
        // "enemies/robo". Every directory entry is taken for a template.
        const std::string name = "enemies/" + entry.path().stem().string();
        SCOPED_TRACE(name);
        sc::SceneObject* object = nullptr;
        ASSERT_NO_THROW(object = runtime.Instantiate(load(name), sc::Vec3(0, 0, 0), sc::Quat(1, 0, 0, 0)));
        ASSERT_NE(object, nullptr);
        ++built;
    }
    // With an empty directory the loop would check nothing and still pass; the lower bound rules
    // that out.
    EXPECT_GE(built, 15);
    // One frame with all the templates in the scene together shows that they also update, not just
    // build.
    runtime.frame(0.02f);
}

// Every enemy a player can destroy sounds its break once on the impacts bus, from a scene whose
// sound table has the blast; the hits that land on the breaking wreck add no second blast.
TEST_F(EnemyTemplatesTest, EveryBreakableEnemyBlastsOnceWhenItBreaks) {
    auto* table = runtime.createObject("Sounds")->AddComponent<AudioClipManager>();
    // A size of Blast + 1 makes back() the entry at index Blast. The entries before it stay
    // default-constructed.
    table->Sounds.resize(static_cast<std::size_t>(InGameSounds::Blast) + 1);
    table->Sounds.back() = {sc::AudioClips::get("explosion"), "explosion"};
    const std::filesystem::path dir = std::filesystem::path(SC_CONTENT_DIR) / "templates" / "enemies";
    int breakable = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = "enemies/" + entry.path().stem().string();
        SCOPED_TRACE(name);
        sc::SceneObject* object = runtime.Instantiate(load(name), sc::Vec3(0, 0, 0), sc::Quat(1, 0, 0, 0));
        std::vector<Damageable*> targets;
        object->GetComponentsInChildren(targets);
        // A template with no Damageable on its root or children cannot be broken, so it is removed
        // and not counted.
        if (targets.empty()) {
            sc::Destroy(object);
            continue;
        }
        ++breakable;
        runtime.frame(0.02f);
        // Counts the voices now playing on the impacts bus. Empty slots are skipped, and the list
        // is read anew at each call.
        const auto blasts = [] {
            int n = 0;
            for (const auto& voice : SoundManager::Instance()->AudioSources) {
                if (voice && voice->isPlayingClip && voice->source()->bus == sc::AudioBus::Impacts) ++n;
            }
            return n;
        };
        // Taken after the object's first frame, so a sound it makes by merely appearing is part of
        // the baseline.
        const int before = blasts();
        // The first hit breaks the target and the other two land on the wreck. No frame passes
        // between them, so three blasts would show up as before + 3.
        for (int hit = 0; hit < 3; ++hit)
            targets.front()->calculateDamage(1e6f, true);
        EXPECT_EQ(blasts(), before + 1);
        sc::Destroy(object);
        runtime.frame(3.0f);  // the blast rings out
    }
    EXPECT_GE(breakable, 6);
}

TEST_F(EnemyTemplatesTest, EnemiesCarryTheTagsTheHitCheckLooksFor) {
    struct Case {
        const char* templ;
        const char* tag;
    };
    for (const Case& c : {Case{"enemies/gun_turret", "Enemy"}, Case{"enemies/beam_turret", "Enemy"},
                          Case{"enemies/gun_carrier", "Enemy"}, Case{"enemies/opp_truck", "Enemy"},
                          Case{"enemies/junk_car", "JunkCar"}, Case{"enemies/robo", "robo"},
                          Case{"enemies/spaceship", "EnemyShip"}}) {
        sc::SceneObject* object = runtime.Instantiate(load(c.templ), sc::Vec3(0, 0, 0), sc::Quat(1, 0, 0, 0));
        // Tags are compared as exact strings, so the lower-case "robo" and the capitalised
        // "BigRobo" below are different tags.
        EXPECT_EQ(object->tag(), c.tag) << c.templ;
        EXPECT_NE(object->GetComponent<sc::BoxCollider2D>(), nullptr) << c.templ;
    }
    // The root of big_robo is just a stand: the tag sits on its single child, so the child count
    // is asserted before childAt(0) is used.
    sc::SceneObject* stand =
        runtime.Instantiate(load("enemies/big_robo"), sc::Vec3(0, 0, 0), sc::Quat(1, 0, 0, 0));
    ASSERT_EQ(stand->childCount(), 1u);
    EXPECT_EQ(stand->childAt(0).tag(), "BigRobo");
    // Finds the ship that the loop above built and left in the scene, by its object name and not
    // its template name. The layer matters because the aim search test builds its mask from it.
    sc::SceneObject* ship = runtime.Find("SpaceShip");
    EXPECT_EQ(ship->layer(), runtime.project().layerIndex("EnemyShip"));
}

// The robots' clips move their limbs: aiming turns the torso about the up axis (degrees), dying
// tips it over and lowers it (world units).
TEST_F(EnemyTemplatesTest, TheRobotsClipsTurnTheTorsoAndFellTheRobot) {
    struct Case {
        const char* templateName;
        const char* animated;             // the object that holds the Animation, below the template's root
        const char* torso;                // path below the animated object
        float aimingLength, dyingLength;  // s
    };
    for (const Case& c : {Case{"enemies/robo", "", "Body", 0.4f, 0.9f},
                          Case{"enemies/big_robo", "BigRobo", "Torso", 0.3f, 1.2f}}) {
        SCOPED_TRACE(c.templateName);
        sc::SceneObject* root =
            runtime.Instantiate(load(c.templateName), sc::Vec3(0, 0, 0), sc::Quat(1, 0, 0, 0));
        // An empty path means that the root itself holds the Animation, as for robo; big_robo
        // holds it on a child.
        sc::SceneObject* robot = *c.animated ? root->transform().Find(c.animated) : root;
        ASSERT_NE(robot, nullptr);
        // With the controllers off, the clips played here are the only ones asked for. The two
        // robots have different controller types, hence the null checks.
        if (auto* small = robot->GetComponent<roboController>()) small->setEnabled(false);
        if (auto* big = robot->GetComponent<bigRoboController>()) big->setEnabled(false);
        auto* animation = robot->GetComponent<sc::Animation>();
        ASSERT_NE(animation, nullptr);
        sc::SceneObject* torso = robot->transform().Find(c.torso);
        ASSERT_NE(torso, nullptr);
        const float standing = torso->transform().localPosition().y;

        ASSERT_TRUE(animation->Play("Aiming"));
        // Steps through the clip's length: 0.4 s at 0.02 s a frame is about 20 frames.
        for (float t = 0; t < c.aimingLength; t += 0.02f)
            runtime.frame(0.02f);
        const float turn = torso->transform().localEulerAngles().y;  // 0..360
        // Angles come back as 0..360, so a turn to the negative side has to be unwrapped first:
        // 350 becomes -10 and passes, while 5 stays 5 and fails.
        EXPECT_LT(turn > 180 ? turn - 360 : turn, -5.0f);

        ASSERT_TRUE(animation->Play("DyingArmed"));
        // The extra 0.1 s carries the time past the clip's end, so the checks also need the fallen
        // pose to hold.
        for (float t = 0; t < c.dyingLength + 0.1f; t += 0.02f)
            runtime.frame(0.02f);
        EXPECT_GT(torso->transform().localEulerAngles().z, 60.0f);
        EXPECT_LT(torso->transform().localPosition().y, standing - 0.5f);
        // Checks just that the clip can be started after the fall; its motion is not examined.
        EXPECT_TRUE(animation->Play("AimingStandingUp"));
    }
}

TEST_F(EnemyTemplatesTest, ATurretFromItsTemplateShootsTheTruckAndHidesItsMarkers) {
    sc::SceneObject* levelObject = runtime.createObject("Main Camera");
    auto* level = levelObject->AddComponent<gamePlayHandler>();
    // The handler serves as a holder for playerCar, which is set by hand below; disabled, it does
    // not run the level itself.
    level->setEnabled(false);
    sc::SceneObject* truck = runtime.createObject("Truck");
    truck->setTag("Player");
    truck->setLayer(runtime.project().layerIndex("Player"));
    truck->transform().setPosition(sc::Vec3(-20, 1, 0));
    // There is no ground in this scene, so without gravity the truck stays at the height where it
    // was placed.
    truck->AddComponent<sc::Rigidbody2D>()->setGravityScale(0);
    truck->AddComponent<sc::BoxCollider2D>()->setSize({4, 2});
    auto* player = truck->AddComponent<TruckController>();
    player->setEnabled(false);
    level->playerCar = truck;

    sc::SceneObject* turret =
        runtime.Instantiate(load("enemies/gun_turret"), sc::Vec3(0, 0, 0), sc::Quat(1, 0, 0, 0));
    auto* gun = turret->GetComponent<staticEnemy1Controller>();
    ASSERT_NE(gun, nullptr);
    // 150 frames of 0.02 s give the turret 3 s to fire and the shot time to cross the 20 units to
    // the truck.
    for (int i = 0; i < 150; ++i)
        runtime.frame(0.02f);
    EXPECT_FALSE(gun->m_FireTransform[0]->GetComponent<sc::MeshRenderer>()->enabled());
    // The check is for less than 100 because the number of hits within 3 s is not fixed.
    EXPECT_LT(player->Health, 100);
}

// Every shipped truck, shot by the shipped enemy shot at the front wheel's centre (below the
// hull, so the ray meets the wheel alone): a hit on any part of the truck hurts the truck.
TEST_F(EnemyTemplatesTest, AnEnemyShotThatHitsAWheelOfAShippedTruckHurtsTheTruck) {
    sc::SceneObject* levelObject = runtime.createObject("Main Camera");
    levelObject->AddComponent<gamePlayHandler>()->setEnabled(false);
    const sc::TemplateRef shot = load("enemies/enemy_shot");
    // The trucks stay in the scene, so they are stacked 20 units apart, at y = 0 to 80, to keep
    // one out of the way of another's shot.
    for (int i = 0; i < 5; ++i) {
        const std::string name = "trucks/truck" + std::to_string(i);
        SCOPED_TRACE(name);
        sc::SceneObject* truck =
            runtime.Instantiate(load(name), sc::Vec3(0, 20.0f * i, 0), sc::Quat(1, 0, 0, 0));
        auto* player = truck->GetComponent<TruckController>();
        ASSERT_NE(player, nullptr);
        player->setEnabled(false);
        ASSERT_TRUE(player->frontWheel2D);
        const sc::Vec3 wheel = player->frontWheel2D->transform().position();
        // Starts 6 units to the right of the wheel at the same height; LookAt then turns the shot
        // back along -x, straight at the wheel's centre.
        sc::SceneObject* fired = EnemyShot::spawn(shot, wheel + sc::Vec3(6, 0, 0));
        ASSERT_NE(fired, nullptr);
        fired->transform().LookAt(wheel);
        for (int f = 0; f < 20; ++f)
            runtime.frame(0.02f);
        // Exactly 99 means that the hit cost one point and was counted once, although 20 frames
        // ran.
        EXPECT_EQ(player->Health, 99);
    }
}

// The aim search names the parent of the nearest collider ahead; the weapons turn up at that
// object only when it is a live spaceship. The ship's aim mark, inside its hull and nearer the
// truck than the hull's centre, makes that parent the ship itself, whether it waits or flies.
TEST_F(EnemyTemplatesTest, ASpaceshipAheadIsTheAimTargetOfTheTruckUntilItIsShotDown) {
    sc::SceneObject* levelObject = runtime.createObject("Main Camera");
    auto* level = levelObject->AddComponent<gamePlayHandler>();
    level->setEnabled(false);
    // A layer mask has one bit per layer index, so index 8 would be 1 << 8. Both layers are needed
    // for the search to see ground enemies and the ship.
    level->m_TankMask.value =
        (1u << runtime.project().layerIndex("Enemy")) | (1u << runtime.project().layerIndex("EnemyShip"));
    sc::SceneObject* truck = runtime.createObject("Truck");
    truck->setTag("Player");
    truck->transform().setPosition(sc::Vec3(-20, 2, 0));
    truck->AddComponent<TruckController>()->setEnabled(false);
    level->playerCar = truck;

    sc::SceneObject* levelRoot = runtime.createObject("Level1");
    sc::SceneObject* ship = runtime.Instantiate(load("enemies/spaceship"), levelRoot);
    auto* controller = ship->GetComponent<spaceShipController>();
    ASSERT_NE(controller, nullptr);
    runtime.frame(0.02f);
    // Called by hand because the disabled handler does not search on its own.
    level->GetClosestObject();
    EXPECT_EQ(level->blastObj.get(), ship) << "waiting";
    EXPECT_TRUE(level->targetIsLiveShip(true));

    controller->isEnableAction = true;
    // Checked after every frame for 0.5 s, since the hull and the aim mark move in flight and a
    // single lost frame would turn the guns away.
    for (int i = 0; i < 25; ++i) {
        runtime.frame(0.02f);
        level->GetClosestObject();
        ASSERT_EQ(level->blastObj.get(), ship) << "flying, frame " << i;
    }

    // One point of damage with the blast flag set is enough to shoot the ship down.
    controller->calculateDamage(1, true);
    runtime.frame(0.02f);
    level->GetClosestObject();
    // The search must clear its earlier result when it finds nothing, or the guns would stay on
    // the wreck.
    EXPECT_EQ(level->blastObj.get(), nullptr) << "the wreck is out of the 2D world";
}

}  // namespace
}  // namespace game::test
