/*
 * Turns an obstacle car into flying debris once its health is gone. calculateDamage calls
 * crashTruck at 0 Health; crashTruck stores the obstacle and box size, drops the 2D body and
 * schedules addRigidBody, which shows the blast and throws the pieces. No destroyed flag is kept:
 * the pending addRigidBody call stands for one.
 */
#include "game/enemies/JunkCarController.h"

#include <algorithm>
#include <string>

#include "game/ClassInstance.h"
#include "game/audio/BreakSound.h"
#include "game/enemies/EnemyWreck.h"
#include "game/gameplay/Blast.h"
#include "game/progress/EnemyTally.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace game {

JunkCarController* JunkCarController::Instance() {
    return recordedOrFound(instance_, InstanceSearch::ActiveOnly);
}

void JunkCarController::resetClassState() {
    instance_.reset();
}

void JunkCarController::Reflect(sc::TypeBuilder<JunkCarController>& t) {
    using T = JunkCarController;
    t.field("Health", &T::Health)
        .field("wheels", &T::wheels)
        .field("m_TankMask", &T::m_TankMask)
        .field("obstacleObj", &T::obstacleObj)
        .op("crashTruck", &T::crashWithoutObstacle)
        .op("addRigidBody", &T::addRigidBody);
}

void JunkCarController::Awake() {
    instance_ = this;
}

void JunkCarController::calculateDamage(float strength, bool totalBlast) {
    // Health 20 hit with strength 50 gives -30, held at 0; a blast gives 0 directly.
    Health = std::max(Health - (totalBlast ? Health : strength), 0.0f);
    if (Health <= 0) crashTruck(nullptr);
}

void JunkCarController::crashTruck(sc::SceneObject* obstacle) {
    // Hits in the frame of the break land here again; the wreck is already on its way.
    if (!IsInvoking(&JunkCarController::addRigidBody)) {
        BreakSound::play(BreakSound::kMedium, transform().position());
        EnemyTally::destroyed(type().name);
    }
    // Stored for addRigidBody, which runs later and takes no arguments.
    obstacleObj = obstacle;
    // Must precede dropBody2D, which takes away the box being measured.
    wreckSize_ = EnemyWreck::boxSizeOf(gameObject());
    EnemyWreck::dropBody2D(gameObject());
    Invoke(&JunkCarController::addRigidBody, kWreckDelay);
}

// Thrown from below, behind and to the left.
void JunkCarController::addRigidBody() {
    // One point serves both the blast effect and the explosion, read before makeDebris turns the
    // car into debris.
    const sc::Vec3 here = transform().position();
    Blast::show(here, Blast::kVehicle);
    EnemyWreck::makeDebris(gameObject(), obstacleObj.get(), wreckSize_, wheels);
    const int found = EnemyWreck::explode(here, m_TankMask, kExplosionForce, sc::Vec3(-8, -10, -20));
    sc::log::info("colliderslength=" + std::to_string(found));
}

}  // namespace game
