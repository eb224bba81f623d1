/*
 * FixedUpdate runs the shooting: TimeToSpawn spaces the volleys, bulletCount counts them, and the
 * flag shoot opens and closes the burst. startShootAnim begins each rest and has readyToShoot open
 * the flag again later. Death is a chain of delayed calls, crashRobo, destroyCollider,
 * addRigidBody, with wreckSize_ carrying the size from the second to the third.
 */
#include "game/enemies/roboController.h"

#include <algorithm>
#include <cmath>

#include "game/ClassInstance.h"
#include "game/audio/BreakSound.h"
#include "game/enemies/EnemyShot.h"
#include "game/enemies/EnemyWreck.h"
#include "game/enemies/RoboParts.h"
#include "game/gameplay/Blast.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/progress/EnemyTally.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/Animation.h"

namespace game {

roboController* roboController::Instance() {
    return recordedOrFound(instance_, InstanceSearch::ActiveOnly);
}

void roboController::resetClassState() {
    instance_.reset();
}

void roboController::Reflect(sc::TypeBuilder<roboController>& t) {
    using T = roboController;
    reflectShared(t)
        .field("crouch", &T::crouch)
        .op("Fire", &T::Fire)
        .op("crashRobo", &T::crashWithoutObstacle)
        .op("readyToShoot", &T::readyToShoot)
        .op("startShootAnim", &T::startShootAnim)
        .op("destroyCollider", &T::destroyCollider)
        .op("addRigidBody", &T::addRigidBody);
}

void roboController::Awake() {
    // With several robots in a level, the one that woke last is the recorded one.
    instance_ = this;
}

void roboController::Start() {
    bulletCount = 0;
    shoot = false;
    isDestroyed = false;
    EnemyShot::setTemplateForce(bullet2D, force);
    // The first burst waits too: shoot stays false until kRearmDelay has passed.
    startShootAnim();
    RoboParts::hideMarkers(m_FireTransform);
    RoboParts::hideMarkers(FireTransformDirectionObjs);
}

void roboController::startShootAnim() {
    // The flag is cleared here, so the standing-up clip plays before the first burst and not again
    // in later rests.
    if (crouch) {
        crouch = false;
        RoboParts::crossFade(roboAnim.get(), "AimingStandingUp");
    }
    Invoke(&roboController::readyToShoot, kRearmDelay);
}

void roboController::FixedUpdate() {
    const gamePlayHandler* level = gamePlayHandler::Instance();
    if ((level && level->isCrashed) || isDestroyed) return;
    const sc::SceneObject* truck = RoboParts::truckObject();
    // With no truck the distance equals the limit, and the strict comparison below then fails, so
    // nothing is fired.
    const float d =
        truck ? std::fabs(truck->transform().position().x - transform().position().x) : maxDistanceToShoot;
    // The timer also runs while the robot rests or the truck is far off. With an interval of 0.5
    // s, the 1.4 s rest has already used it up, and the next burst starts as soon as shoot is set.
    if (TimeToSpawn >= nextBulletSpawnTime && d < maxDistanceToShoot && shoot) {
        Fire();
        TimeToSpawn = 0;
        ++bulletCount;
        if (bulletCount == kBurst) {
            bulletCount = 0;
            shoot = false;
            if (roboAnim) roboAnim->Stop();
            startShootAnim();
        }
    }
    TimeToSpawn += sc::Time::deltaTime();
}

// A volley that creates nothing still counts towards the burst.
void roboController::Fire() {
    const sc::SceneObject* truck = RoboParts::truckObject();
    // The range test uses the absolute distance, so a truck that has passed is still in range.
    // With the robot at x 50 and the truck at 60, this line is what stops the shots.
    if (!truck || truck->transform().position().x > transform().position().x) return;
    const sc::Vec3 target = truck->transform().position();
    for (const sc::Ref<sc::SceneObject>& firePoint : m_FireTransform) {
        if (!firePoint) continue;
        if (sc::SceneObject* shot = EnemyShot::spawn(bullet2D, firePoint->transform().position()))
            shot->transform().LookAt(target);
    }
}

void roboController::calculateDamage(float strength, bool totalBlast) {
    Health = std::max(Health - (totalBlast ? Health : strength), 0.0f);
    if (Health <= 0) crashRobo(nullptr);
}

// Death runs once.
void roboController::crashRobo(sc::SceneObject*) {
    // Health stays at 0 after death and each further hit calls this again; the check keeps the
    // tally, the sound and the delayed steps to one run.
    if (isDestroyed) return;
    sc::log::info("crashRobo");
    isDestroyed = true;
    EnemyTally::destroyed(type().name);
    BreakSound::play(BreakSound::kMedium, transform().position());
    RoboParts::startDying(gameObject(), roboAnim.get(), Blast::kVehicle);
    Invoke(&roboController::destroyCollider, RoboParts::kColliderDelay);
}

void roboController::destroyCollider() {
    // The size is taken before the 2D body is dropped and kept for the 3D body made later.
    wreckSize_ = EnemyWreck::boxSizeOf(gameObject());
    EnemyWreck::dropBody2D(gameObject());
    Invoke(&roboController::addRigidBody, RoboParts::kFallDelay);
}

void roboController::addRigidBody() {
    RoboParts::fall(gameObject(), wreckSize_);
}

}  // namespace game
