/*
 * Runs a hostile vehicle that shoots near the player's truck and breaks into debris. Awake records
 * the instance, Start finds the body and fires once, and FixedUpdate then times further calls to
 * Fire. calculateDamage leads to crashTruck when Health reaches 0; VehicleCrash can also call
 * crashTruck directly. crashTruck sets wrecked_, which stops FixedUpdate, takes the 2D parts off
 * and schedules addRigidBody, which builds and throws the 3D wreck from the size and obstacle
 * stored in fields.
 */
#include "game/enemies/OppTruckController.h"

#include <algorithm>
#include <cmath>

#include "game/ClassInstance.h"
#include "game/audio/BreakSound.h"
#include "game/enemies/EnemyShot.h"
#include "game/enemies/EnemyWreck.h"
#include "game/gameplay/Blast.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/progress/EnemyTally.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace game {

OppTruckController* OppTruckController::Instance() {
    return recordedOrFound(instance_, InstanceSearch::ActiveOnly);
}

void OppTruckController::resetClassState() {
    // The static reference is not tied to the life of one truck, so it has to be emptied
    // explicitly.
    instance_.reset();
}

void OppTruckController::Reflect(sc::TypeBuilder<OppTruckController>& t) {
    using T = OppTruckController;
    t.field("rb", &T::rb)
        .field("raypoint", &T::raypoint)
        .field("forwardMul", &T::forwardMul)
        .field("TiltingMul", &T::TiltingMul)
        .field("bullet2D", &T::bullet2D)
        .field("m_FireTransform", &T::m_FireTransform)
        .field("FireTransformDirectionObjs", &T::FireTransformDirectionObjs)
        .field("nextBulletSpawnTime", &T::nextBulletSpawnTime)
        .field("TimeToSpawn", &T::TimeToSpawn)
        .field("Health", &T::Health)
        .field("maxHealth", &T::maxHealth)
        .field("backWheel2D", &T::backWheel2D)
        .field("frontWheel2D", &T::frontWheel2D)
        .field("wheels", &T::wheels)
        .field("m_TankMask", &T::m_TankMask)
        .field("obstacleObj", &T::obstacleObj)
        .op("Fire", &T::Fire)
        .op("crashTruck", &T::crashWithoutObstacle)
        .op("addRigidBody", &T::addRigidBody);
}

void OppTruckController::Awake() {
    instance_ = this;
}

// The first volley goes whatever the distance to the truck.
void OppTruckController::Start() {
    rb = GetComponent<sc::Rigidbody2D>();
    raypoint = transform().Find("RayPoint");
    // TimeToSpawn is left as it is, so from 0 the second volley waits out a full
    // nextBulletSpawnTime.
    Fire();
}

void OppTruckController::FixedUpdate() {
    const gamePlayHandler* level = gamePlayHandler::Instance();
    // Returning here also stops the timer, so no time builds up while the level is crashed.
    if ((level && level->isCrashed) || wrecked_) return;
    const TruckController* truck = TruckController::Instance();
    const bool inRange =
        truck && std::fabs(truck->transform().position().x - transform().position().x) < kRange;
    if (TimeToSpawn >= nextBulletSpawnTime && inRange) {
        Fire();
        TimeToSpawn = 0;
    }
    TimeToSpawn += sc::Time::deltaTime();
}

// The velocity is set before the turn, so turning the shot does not change where it flies.
void OppTruckController::Fire() {
    for (std::size_t i = 0; i < m_FireTransform.size(); ++i) {
        const sc::SceneObject* firePoint = m_FireTransform[i].get();
        if (!firePoint) continue;
        sc::SceneObject* shot = EnemyShot::spawn(bullet2D, firePoint->transform().position());
        if (!shot) continue;
        const sc::Vec3 right = firePoint->transform().right();
        // A fire point whose right is (1, 0) sends its shot at (-100, 0), towards negative x; a
        // shot without a 2D body is just placed and turned.
        if (auto* body = shot->GetComponent<sc::Rigidbody2D>())
            body->setVelocity(sc::Vec2(right.x, right.y) * -kShotSpeed);
        if (i < FireTransformDirectionObjs.size() && FireTransformDirectionObjs[i])
            shot->transform().LookAt(FireTransformDirectionObjs[i]->transform().position());
    }
}

void OppTruckController::calculateDamage(float strength, bool totalBlast) {
    // A blast subtracts Health from itself and so gives 0; strength 25 against Health 10 gives
    // -15, raised to 0.
    Health = std::max(Health - (totalBlast ? Health : strength), 0.0f);
    if (Health <= 0) crashTruck(nullptr);
}

void OppTruckController::crashTruck(sc::SceneObject* obstacle) {
    obstacleObj = obstacle;
    // Tested before wrecked_ is set, so the sound marks the first crash and later calls stay
    // silent.
    if (!wrecked_) BreakSound::play(BreakSound::kLarge, transform().position());
    wrecked_ = true;
    EnemyTally::destroyed(type().name);
    // The size has to be taken while the 2D box is still there; makeDebris uses it 0.2 s later.
    wreckSize_ = EnemyWreck::boxSizeOf(gameObject());
    EnemyWreck::dropWheelJoints(gameObject());
    EnemyWreck::dropBody2D(gameObject());
    EnemyWreck::dropWheel2D(backWheel2D.get());
    EnemyWreck::dropWheel2D(frontWheel2D.get());
    Invoke(&OppTruckController::addRigidBody, kWreckDelay);
}

void OppTruckController::addRigidBody() {
    Blast::show(transform().position(), Blast::kVehicle);
    EnemyWreck::makeDebris(gameObject(), obstacleObj.get(), wreckSize_, wheels);
    EnemyWreck::explode(transform().position(), m_TankMask, 800, sc::Vec3(2, -20, 10));
}

}  // namespace game
