/*
 * Drives an enemy that shoots while the player's truck is near and turns into debris when its
 * health runs out. FixedUpdate asks mayAct, then checks the timer and truckDistance, and calls
 * Fire. Damage takes another path: calculateDamage lowers Health and at 0 calls the virtual
 * crashTruck, which leads here to breakApart and, after a delay, to addRigidBody. isDestroyed
 * joins the two paths: breakApart sets it, and mayAct then stops the firing.
 */
#include "game/enemies/GunEnemy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "game/audio/BreakSound.h"
#include "game/enemies/EnemyShot.h"
#include "game/enemies/EnemyWreck.h"
#include "game/gameplay/Blast.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/WeaponVolley.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/progress/EnemyTally.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

void hideMarkers(const std::vector<sc::Ref<sc::SceneObject>>& markers) {
    for (const sc::Ref<sc::SceneObject>& marker : markers) {
        if (!marker) continue;
        // The renderer alone goes off; the marker's transform still supplies the position or aim
        // that Fire reads.
        if (auto* mesh = marker->GetComponent<sc::MeshRenderer>()) mesh->setEnabled(false);
    }
}

}  // namespace

void GunEnemy::Start() {
    isDestroyed = false;
    hideMarkers(m_FireTransform);
    hideMarkers(FireTransformDirectionObjs);
}

bool GunEnemy::mayAct() const {
    const gamePlayHandler* level = gamePlayHandler::Instance();
    return !(level && level->isCrashed) && !isDestroyed;
}

float GunEnemy::truckDistance() const {
    const TruckController* truck = TruckController::Instance();
    // The test d < maxDistanceToShoot fails on infinity, so without a truck FixedUpdate does not
    // fire.
    if (!truck) return std::numeric_limits<float>::infinity();
    return std::fabs(truck->transform().position().x - transform().position().x);
}

// The timer runs while the truck is out of range, so an overdue enemy fires in the first step
// the truck comes within range.
void GunEnemy::FixedUpdate() {
    if (!mayAct()) return;
    const float d = truckDistance();
    if (TimeToSpawn >= nextBulletSpawnTime && d < maxDistanceToShoot) {
        Fire();
        TimeToSpawn = 0;
    }
    // Also runs in the step that fired: with 0.25 s steps and a 0.5 s interval, shots come two
    // steps apart.
    TimeToSpawn += sc::Time::deltaTime();
}

void GunEnemy::Fire() {
    for (std::size_t i = 0; i < m_FireTransform.size(); ++i) {
        const sc::SceneObject* firePoint = m_FireTransform[i].get();
        if (!firePoint) continue;
        sc::SceneObject* shot = EnemyShot::spawn(bullet2D, firePoint->transform().position());
        if (!shot) continue;
        // The aim list may be shorter than the fire list or hold empty entries; such a shot is not
        // turned.
        if (i < FireTransformDirectionObjs.size() && FireTransformDirectionObjs[i])
            shot->transform().LookAt(FireTransformDirectionObjs[i]->transform().position());
    }
}

void GunEnemy::weaponVolley() {
    if (const gamePlayHandler* level = gamePlayHandler::Instance())
        WeaponVolley::fire(*level, m_FireTransform, FireTransformDirectionObjs, projectile, muzzle, false);
}

// A blast always destroys; the call is not refused after destruction.
void GunEnemy::calculateDamage(float strength, bool totalBlast) {
    // Health 30 hit with strength 45 gives -15, held at 0, and breaks the enemy.
    Health = std::max(Health - (totalBlast ? Health : strength), 0.0f);
    if (Health <= 0) crashTruck(nullptr);
}

void GunEnemy::crashTruck(sc::SceneObject* obstacle) {
    sc::log::info("enemy1 controller crashTruck");
    breakApart(obstacle);
}

void GunEnemy::breakApart(sc::SceneObject* obstacle) {
    EnemyTally::destroyed(type().name);
    // Kept in a field because the delayed addRigidBody takes no arguments.
    obstacleObj = obstacle;
    if (!isDestroyed) BreakSound::play(BreakSound::kMedium, transform().position());
    isDestroyed = true;
    // Measured before dropBody2D sheds the box, since addRigidBody needs the size for the 3D
    // wreck.
    wreckSize_ = EnemyWreck::boxSizeOf(gameObject());
    EnemyWreck::dropBody2D(gameObject());
    Invoke(&GunEnemy::addRigidBody, kWreckDelay);
}

void GunEnemy::addRigidBody() {
    const sc::Vec3 here = transform().position();
    Blast::show(here, Blast::kVehicle);
    EnemyWreck::makeDebris(gameObject(), obstacleObj.get(), wreckSize_, wheels);
    const int found = EnemyWreck::explode(here, m_TankMask, kExplosionForce, wreckOffset());
    sc::log::info("colliderslength=" + std::to_string(found));
}

}  // namespace game
