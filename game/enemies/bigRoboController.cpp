/*
 * Runs the big robot's fight and its staged death. FixedUpdate advances the rest-and-aim cycle and
 * launches volleys through Fire2, while calculateDamage lowers Health and hands over to crashRobo
 * at zero. From there a chain of delayed calls runs in fixed order: crashRobo, destroyCollider,
 * addRigidBody, changeCamera. isDestroyed is the shared switch that stops the cycle and keeps the
 * chain from starting twice. The level object supplies the seeker and muzzle templates as well as
 * both cameras.
 */
#include "game/enemies/bigRoboController.h"

#include <algorithm>
#include <cmath>

#include "game/ClassInstance.h"
#include "game/audio/BreakSound.h"
#include "game/enemies/EnemyShot.h"
#include "game/enemies/EnemyWreck.h"
#include "game/enemies/RoboParts.h"
#include "game/enemies/enemyBullet.h"
#include "game/gameplay/Blast.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/progress/EnemyTally.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"

namespace game {

bigRoboController* bigRoboController::Instance() {
    return recordedOrFound(instance_, InstanceSearch::ActiveOnly);
}

void bigRoboController::resetClassState() {
    instance_.reset();
}

void bigRoboController::Reflect(sc::TypeBuilder<bigRoboController>& t) {
    using T = bigRoboController;
    reflectShared(t)
        .field("movePosY", &T::movePosY)
        .field("crouch", &T::crouch)
        .field("isAimingAnim", &T::isAimingAnim)
        .field("idleTime", &T::idleTime)
        .field("projectile", &T::projectile)
        .field("muzzle", &T::muzzle)
        .field("angle", &T::angle)
        .op("Fire", &T::Fire)
        .op("Fire2", &T::Fire2)
        .op("crashRobo", &T::crashWithoutObstacle)
        .op("startShootAnim", &T::startShootAnim)
        .op("destroyCollider", &T::destroyCollider)
        .op("addRigidBody", &T::addRigidBody)
        .op("changeCamera", &T::changeCamera);
}

void bigRoboController::Awake() {
    // The latest robot to wake replaces the one recorded before it, and Instance() starts from
    // this record.
    instance_ = this;
}

void bigRoboController::Start() {
    bulletCount = 0;
    isDestroyed = false;
    // Sets the force on the shot template itself, before anything is spawned from it.
    EnemyShot::setTemplateForce(bullet2D, force);
    RoboParts::hideMarkers(m_FireTransform);
    RoboParts::hideMarkers(FireTransformDirectionObjs);
    shoot = true;
}

// Both phase changes cross to the same clip. isAimingAnim starts set, so the first step is a
// phase change that restarts the cycle.
void bigRoboController::FixedUpdate() {
    const gamePlayHandler* level = gamePlayHandler::Instance();
    if ((level && level->isCrashed) || isDestroyed) return;
    const sc::SceneObject* truck = RoboParts::truckObject();
    // Only the distance along x counts. With no truck, d equals the limit and fails the strict
    // comparison below, so nothing is fired.
    const float d =
        truck ? std::fabs(truck->transform().position().x - transform().position().x) : maxDistanceToShoot;
    const float dt = sc::Time::deltaTime();
    if (idleTime > kRestEnd && idleTime < kAimEnd) {
        if (!isAimingAnim) {
            RoboParts::crossFade(roboAnim.get(), "Aiming");
            isAimingAnim = true;
        }
        // TimeToSpawn grows only while aiming and keeps its value through the rest. It also keeps
        // growing while the truck is out of range, so a truck that comes into range late can be
        // fired at on the next step.
        if (TimeToSpawn >= nextBulletSpawnTime && d < maxDistanceToShoot) {
            sc::log::info("robo controller fire click");
            Fire2();
            TimeToSpawn = 0;
        }
        TimeToSpawn += dt;
    } else if (isAimingAnim) {
        RoboParts::crossFade(roboAnim.get(), "Aiming");
        isAimingAnim = false;
        // Restarting from zero here gives the cycle its length: rest up to 1 s, aim until 5 s,
        // then zero again.
        idleTime = 0;
    }
    idleTime += dt;
}

void bigRoboController::Fire() {
    const sc::SceneObject* truck = RoboParts::truckObject();
    // Fires only at a truck at or to the left of the robot.
    if (!truck || truck->transform().position().x > transform().position().x) return;
    const sc::SceneObject* aim = RoboParts::truckAimPoint();
    for (const sc::Ref<sc::SceneObject>& firePoint : m_FireTransform) {
        if (!firePoint) continue;
        sc::SceneObject* shot = EnemyShot::spawn(bullet2D, firePoint->transform().position());
        if (!shot) continue;
        shot->transform().setLocalScale(shot->transform().localScale() * 2.5f);
        // The bullet component is looked up on the shot's first child, since the spawned object is
        // only the root that carries it.
        if (shot->childCount() > 0) {
            if (auto* bullet = EnemyShot::bulletOf(shot->childAt(0))) bullet->force = force;
        }
        shot->transform().LookAt(aim->transform().position());
    }
}

void bigRoboController::Fire2() {
    const gamePlayHandler* level = gamePlayHandler::Instance();
    if (!level) return;
    const sc::SceneObject* aim = RoboParts::truckAimPoint();
    for (std::size_t i = 0; i < m_FireTransform.size(); ++i) {
        const sc::SceneObject* firePoint = m_FireTransform[i].get();
        if (!firePoint) continue;
        const sc::Vec3 from = firePoint->transform().position();
        // projectile and muzzle are overwritten on each pass, so after a volley they refer to the
        // last pair created.
        projectile = level->seekerProjectileRobo
                         ? sc::Instantiate(level->seekerProjectileRobo, from, sc::Quat(1, 0, 0, 0))
                         : nullptr;
        muzzle =
            level->seekerMuzzle ? sc::Instantiate(level->seekerMuzzle, from, sc::Quat(1, 0, 0, 0)) : nullptr;
        if (projectile && aim) projectile->transform().LookAt(aim->transform().position());
        // Flashes pair with direction objects by index; a fire point without a partner keeps its
        // flash unrotated.
        if (muzzle && i < FireTransformDirectionObjs.size() && FireTransformDirectionObjs[i])
            muzzle->transform().LookAt(FireTransformDirectionObjs[i]->transform().position());
        // Counts launches in the range 0 to 5: with four fire points, two volleys from zero give
        // 8, stored as 2.
        bulletCount = (bulletCount + 1) % 6;
    }
}

// A blast counts as an ordinary hit on the boss.
void bigRoboController::calculateDamage(float strength, bool) {
    // Health stops at zero: 3 left and a hit of 5 gives 0, not -2. Further hits still reach
    // crashRobo, which ignores them.
    Health = std::max(Health - strength, 0.0f);
    if (Health <= 0) crashRobo(nullptr);
}

void bigRoboController::crashRobo(sc::SceneObject*) {
    if (isDestroyed) return;
    sc::log::info("crashRobo");
    // Set before the effects and the delayed call, so a repeated crash can neither count the enemy
    // again nor schedule a second collapse.
    isDestroyed = true;
    EnemyTally::destroyed(type().name);
    BreakSound::play(BreakSound::kLarge, transform().position());
    RoboParts::startDying(gameObject(), roboAnim.get(), Blast::kBoss);
    Invoke(&bigRoboController::destroyCollider, RoboParts::kColliderDelay);
}

void bigRoboController::destroyCollider() {
    // The box is measured before the 2D body is dropped and kept in wreckSize_, because fall()
    // needs it one stage later.
    wreckSize_ = EnemyWreck::boxSizeOf(gameObject());
    EnemyWreck::dropBody2D(gameObject());
    Invoke(&bigRoboController::addRigidBody, RoboParts::kFallDelay);
}

void bigRoboController::addRigidBody() {
    RoboParts::fall(gameObject(), wreckSize_);
    // The pieces beside the robot on its stand (the gate closing the road) move out of the way; the
    // robot's wreck stays out of it, so it falls where it stood rather than riding along.
    if (sc::SceneObject* stand = gameObject().parent()) {
        for (std::size_t i = 0; i < stand->childCount(); ++i) {
            sc::SceneObject& piece = stand->childAt(i);
            if (&piece == &gameObject()) continue;
            // Starts 1 s after the fall and takes 2 s, so the pieces arrive at 3 s, which is also
            // when changeCamera is due.
            sc::Tween::MoveTo(piece, sc::AxisValues::y(movePosY),
                              {.time = kRiseTime,
                               .delay = kRiseDelay,
                               .ease = sc::EaseType::easeOutExpo,
                               .loop = sc::LoopType::none,
                               .isLocal = true});
        }
    }
    // Scheduled outside the stand check, so the view is handed back even for a robot without a
    // parent.
    Invoke(&bigRoboController::changeCamera, kCameraDelay);
}

void bigRoboController::changeCamera() {
    gamePlayHandler* level = gamePlayHandler::Instance();
    if (!level) return;
    // The second camera is switched off as a whole object, while the main one only has its Camera
    // component enabled; either may be absent.
    if (level->camera2) level->camera2->SetActive(false);
    if (level->camObj) {
        if (auto* camera = level->camObj->GetComponent<sc::Camera>()) camera->setEnabled(true);
    }
}

}  // namespace game
