/*
 * The flag projected works as a latch: entering the range calls Fire2 once, and leaving it calls
 * destroyPlasmaBeam once. Fire2 adds each beam it makes to beams_, and destroyPlasmaBeam stops
 * those still alive and empties the list. crashTruck uses the same way out, so a broken turret
 * leaves no beam of its list running.
 */
#include "game/enemies/staticEnemy2Controller.h"

#include "game/ClassInstance.h"
#include "game/enemies/EnemyShot.h"
#include "game/enemies/VfxBeamEnemy.h"
#include "game/enemies/spaceShipController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace game {

namespace {

VfxBeamEnemy* beamOf(sc::SceneObject& object) {
    return object.GetComponentInChildren<VfxBeamEnemy>(true);
}

}  // namespace

staticEnemy2Controller* staticEnemy2Controller::Instance() {
    return recordedOrFound(instance_, InstanceSearch::ActiveOnly);
}

void staticEnemy2Controller::resetClassState() {
    instance_.reset();
    // The event belongs to the class, like the instance record, so both are reset together.
    destroyPlasma.clear();
}

void staticEnemy2Controller::Reflect(sc::TypeBuilder<staticEnemy2Controller>& t) {
    reflectShared(t, false, true);
    t.op("Fire2", &staticEnemy2Controller::Fire2)
        .op("destroyPlasmaBeam", &staticEnemy2Controller::destroyPlasmaBeam);
}

void staticEnemy2Controller::Awake() {
    instance_ = this;
}

// The beam comes on when the truck enters the range (once the interval has passed since the
// last one came on) and stays on until the truck leaves it.
void staticEnemy2Controller::FixedUpdate() {
    if (!mayAct()) return;
    const float d = truckDistance();
    // The timer restarts when the beams come on, not when they go off. With an interval of 2 s,
    // beams that were on for 3 s can return at once when the truck comes back, while after 1 s on
    // and an immediate return they wait another second.
    if (TimeToSpawn >= nextBulletSpawnTime && d < maxDistanceToShoot && !projected) {
        Fire2();
        TimeToSpawn = 0;
        projected = true;
    } else if (d >= maxDistanceToShoot && projected) {
        sc::log::info("-------- distance not in range");
        destroyPlasmaBeam();
        projected = false;
    }
    TimeToSpawn += sc::Time::deltaTime();
}

void staticEnemy2Controller::Fire2() {
    const gamePlayHandler* level = gamePlayHandler::Instance();
    if (!level) return;
    for (std::size_t i = 0; i < m_FireTransform.size(); ++i) {
        const sc::SceneObject* firePoint = m_FireTransform[i].get();
        if (!firePoint) continue;
        sc::SceneObject* beam =
            sc::Instantiate(level->plasmaBeamEnemy, firePoint->transform().position(), sc::Quat(1, 0, 0, 0));
        // This holds just the latest beam, or null if none was made; beams_ is the full list.
        projectile = beam;
        if (!beam) continue;
        EnemyShot::countBeam();
        beams_.emplace_back(beam);
        if (VfxBeamEnemy* vfx = beamOf(*beam)) {
            // The index is the slot in m_FireTransform, with empty slots counted. If slot 1 is
            // empty, the beams get 0 and 2, which keeps them matched to their aim points.
            vfx->beamPosIndex = static_cast<int>(i);
            vfx->fromGameObj = &gameObject();
        }

        const auto* ship = level->blastObj ? level->blastObj->GetComponent<spaceShipController>() : nullptr;
        const spaceShipController* live = spaceShipController::Instance();
        // The level's target decides whether to aim at a ship, and the position comes from the
        // ship Instance() returns. With neither a ship nor an aim point, the beam keeps the
        // rotation it was created with.
        if (ship && !ship->isDestroyed && live) {
            sc::log::info("projecting to spaceship");
            beam->transform().LookAt(live->transform().position());
        } else if (i < FireTransformDirectionObjs.size() && FireTransformDirectionObjs[i]) {
            beam->transform().LookAt(FireTransformDirectionObjs[i]->transform().position());
        }
    }
}

void staticEnemy2Controller::destroyPlasmaBeam() {
    for (const sc::Ref<sc::SceneObject>& beam : beams_) {
        // A beam may have gone before the turret stops it, so empty references and beams already
        // being destroyed are passed over.
        if (!beam || beam->isDestroying()) continue;
        if (VfxBeamEnemy* vfx = beamOf(*beam)) vfx->destroyObj();
    }
    beams_.clear();
}

// The beams stop, but the turret still counts as projecting, which no longer matters.
void staticEnemy2Controller::crashTruck(sc::SceneObject* obstacle) {
    sc::log::info("enemy1 controller crashTruck");
    breakApart(obstacle);
    destroyPlasmaBeam();
}

}  // namespace game
