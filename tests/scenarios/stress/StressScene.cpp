#include "tests/scenarios/stress/StressScene.h"

#include <iterator>
#include <limits>
#include <string>

#include "game/GameTypes.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "platform/audio/AudioSubsystem.h"
#include "platform/core/Reflection.h"
#include "platform/input/InputSystem.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/physics3d/SphereCollider.h"
#include "platform/render/RenderTypes.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/UiTypes.h"

namespace game::stress {

namespace {

constexpr float kGroundTop = -8.2f;  // world units; the truck is created standing on it
constexpr std::uint64_t kSeed = 2024;

// Enemy templates in the order they repeat along the ground, with the height of the template's
// origin above the ground so each stands (or drops a little) onto it.
struct EnemyKind {
    const char* templ;
    float lift;  // world units
};
constexpr EnemyKind kKinds[] = {
    {"enemies/gun_carrier", 1.4f}, {"enemies/gun_turret", 0}, {"enemies/junk_car", 0.8f},
    {"enemies/beam_turret", 0},    {"enemies/robo", 0},       {"enemies/opp_truck", 1.6f},
    {"enemies/gun_carrier", 1.4f}, {"enemies/big_robo", 0},   {"enemies/gun_turret", 0},
    {"enemies/junk_car", 0.8f},
};
constexpr int kShipEvery = 40;  // one enemy in this many is a spaceship

}  // namespace

StressScene::StressScene(const StressCounts& counts, const std::function<void(sc::Runtime&)>& addModules) {
    registerGameTypes();
    sc::registerRenderTypes();
    sc::registerUiTypes();
    sc::registerComponent<StressSpawner>("StressSpawner");
    sc::Registry::resetClassState();
    sc::Prefs::reset();
    runtime_ = std::make_unique<sc::Runtime>(sc::RuntimeOptions{SC_CONTENT_DIR, kSeed});
    if (addModules) addModules(*runtime_);
    runtime_->addSubsystem<sc::AudioSubsystem>();
    runtime_->addSubsystem<sc::InputSystem>();

    const float length = kFirstEnemyX + kEnemySpacing * static_cast<float>(counts.enemies) + 100;
    buildGround(length);
    buildLevel();
    buildEnemies(counts.enemies);
    sc::SceneObject* spawnerObject = runtime_->createObject("StressSpawner");
    spawnerObject->SetActive(false);
    spawner_ = spawnerObject->AddComponent<StressSpawner>();
    buildDebris(counts.debris);
    spawner_->playerShot = templ("weapons/vulcan_shot");
    spawner_->enemyShot = templ("enemies/enemy_shot");
    spawner_->playerShotTarget = counts.playerShots;
    spawner_->enemyShotTarget = counts.enemyShots;
    spawner_->fieldStart = -20;
    spawner_->fieldEnd = length - 60;
    spawner_->groundTop = kGroundTop;
    spawnerObject->SetActive(true);

    // The first frame starts everything; then the truck stands its ground for the whole run
    // (enemy shots and rams wear health it has plenty of) and keeps its fire button held.
    frame();
    if (TruckController* truck = TruckController::Instance()) {
        truck->maxHealth = truck->Health = std::numeric_limits<float>::max() / 4;
        spawner_->truckPosition = truck->transform().position();
    }
    level_->fireClick(true);
    // Part of the debris has just been thrown by a blast.
    for (std::size_t i = 0; i < spawner_->debris.size(); i += 3) {
        sc::Rigidbody* body = spawner_->debris[i].get();
        body->AddExplosionForce(600, body->transform().position() + sc::Vec3(-1, -1, 0), 6, 1);
    }
}

StressScene::~StressScene() {
    runtime_.reset();
    sc::Registry::resetClassState();
    sc::Prefs::reset();
}

sc::TemplateRef StressScene::templ(const char* name) {
    return sc::TemplateRef{runtime_->content().loadTemplate(name)};
}

// A flat 2D floor for the vehicles and a matching 3D slab for the debris, both on "Default".
void StressScene::buildGround(float length) {
    sc::SceneObject* ground = runtime_->createObject("Ground");
    ground->setTag("Path");
    ground->transform().setPosition(sc::Vec3(length / 2 - 50, kGroundTop - 0.5f, 0));
    ground->AddComponent<sc::BoxCollider2D>()->setSize({length, 1});
    sc::SceneObject* slab = runtime_->createObject("DebrisFloor");
    slab->transform().setPosition(sc::Vec3(length / 2 - 50, kGroundTop - 0.5f, 0));
    slab->AddComponent<sc::BoxCollider>()->size = sc::Vec3(length, 1, 30);
}

// The level controller as a theme scene sets it up, with every weapon's templates, on a
// "Main Camera" that is switched on once its fields are set (its Awake creates the truck).
void StressScene::buildLevel() {
    sc::SceneObject* camera = runtime_->createObject("Main Camera");
    camera->SetActive(false);
    level_ = camera->AddComponent<gamePlayHandler>();
    for (int i = 0; i < 5; ++i)
        level_->cars.push_back(templ(("trucks/truck" + std::to_string(i)).c_str()));
    level_->nextBulletSpawnTimeAry.assign(gamePlayHandler::kindCount, 0.2f);
    level_->vulcanProjectile = templ("weapons/vulcan_shot");
    level_->vulcanMuzzle = templ("weapons/vulcan_muzzle");
    level_->vulcanImpact = templ("weapons/vulcan_impact");
    level_->soloGunProjectile = templ("weapons/sologun_shot");
    level_->soloGunMuzzle = templ("weapons/sologun_muzzle");
    level_->soloGunImpact = templ("weapons/sologun_impact");
    level_->sniperBeam = templ("weapons/sniper_beam");
    level_->sniperMuzzle = templ("weapons/sniper_muzzle");
    level_->sniperImpact = templ("weapons/sniper_impact");
    level_->seekerProjectile = templ("weapons/seeker_shot");
    level_->seekerMuzzle = templ("weapons/seeker_muzzle");
    level_->seekerImpact = templ("weapons/seeker_impact");
    level_->plasmagunProjectile = templ("weapons/plasmagun_shot");
    level_->plasmagunMuzzle = templ("weapons/plasmagun_muzzle");
    level_->plasmagunImpact = templ("weapons/plasmagun_impact");
    level_->plasmaBeam = templ("weapons/plasma_beam");
    level_->plasmaBeamHeavy = templ("weapons/plasma_beam_heavy");
    level_->lightningGunBeam = templ("weapons/lightning_beam");
    level_->flameRed = templ("weapons/flame_red");
    level_->laserImpulseProjectile = templ("weapons/laserimpulse_shot");
    level_->laserImpulseMuzzle = templ("weapons/laserimpulse_muzzle");
    level_->laserImpulseImpact = templ("weapons/laserimpulse_impact");
    level_->plasmaBeamEnemy = templ("enemies/enemy_beam");
    level_->seekerProjectileRobo = templ("enemies/seeker_robo");
    level_->m_TankMask.value =
        (1u << runtime_->project().layerIndex("Enemy")) | (1u << runtime_->project().layerIndex("EnemyShip"));
    level_->levelTime = level_->defaultTime = 600;  // s: the run never runs out of time
    gamePlayHandler::selectedCarIndex = 0;
    camera->SetActive(true);
}

void StressScene::buildEnemies(int count) {
    sc::TemplateRef kinds[std::size(kKinds)];
    for (std::size_t k = 0; k < std::size(kKinds); ++k)
        kinds[k] = templ(kKinds[k].templ);
    const sc::TemplateRef ship = templ("enemies/spaceship");
    for (int i = 0; i < count; ++i) {
        const float x = kFirstEnemyX + kEnemySpacing * static_cast<float>(i);
        if (i % kShipEvery == kShipEvery - 1) {
            sc::Instantiate(ship, sc::Vec3(x, kGroundTop + 20, 0), sc::Quat(1, 0, 0, 0));
            continue;
        }
        const EnemyKind& kind = kKinds[static_cast<std::size_t>(i) % std::size(kKinds)];
        sc::Instantiate(kinds[static_cast<std::size_t>(i) % std::size(kKinds)],
                        sc::Vec3(x, kGroundTop + kind.lift, 0), sc::Quat(1, 0, 0, 0));
    }
}

// Heaps of ten pieces between the enemies: boxes and spheres of about half a unit on "Debris".
void StressScene::buildDebris(int count) {
    sc::Random& random = runtime_->random();
    const int debrisLayer = runtime_->project().layerIndex("Debris");
    for (int i = 0; i < count; ++i) {
        const int heap = i / 10;
        const float x =
            kFirstEnemyX + kEnemySpacing * (static_cast<float>(heap) + 0.5f) + random.range(-2.0f, 2.0f);
        sc::SceneObject* piece = runtime_->createObject("Debris");
        piece->setLayer(debrisLayer);
        piece->transform().setPosition(
            sc::Vec3(x, kGroundTop + 0.4f + 0.6f * static_cast<float>(i % 10), random.range(-2.0f, 2.0f)));
        piece->transform().setRotation(
            sc::quatFromEuler(sc::Vec3(random.range(0.0f, 90.0f), 0, random.range(0.0f, 90.0f))));
        auto* body = piece->AddComponent<sc::Rigidbody>();
        body->mass = random.range(0.5f, 3.0f);
        if (i % 2 == 0)
            piece->AddComponent<sc::BoxCollider>()->size = sc::Vec3(random.range(0.3f, 0.9f), 0.4f, 0.5f);
        else
            piece->AddComponent<sc::SphereCollider>()->radius = random.range(0.2f, 0.4f);
        spawner_->debris.emplace_back(body);
    }
}

}  // namespace game::stress
