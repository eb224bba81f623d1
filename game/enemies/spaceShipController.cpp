/*
 * Once isEnableAction is set, each physics step reads the truck's position, gives ShipSteering a
 * height and perhaps a speed, fires when the timer allows and turns the ship. ShipSteering does
 * the moving, and without it FixedUpdate does nothing, so destroying it in crashShip ends both
 * flight and fire. crashShip also stores the obstacle and the wreck size, which addRigidBody needs
 * after the delay to build the debris. The level's and the truck's references to the ship are
 * cleared in the same step.
 */
#include "game/enemies/spaceShipController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/ClassInstance.h"
#include "game/audio/BreakSound.h"
#include "game/enemies/EnemyShot.h"
#include "game/enemies/EnemyWreck.h"
#include "game/enemies/ShipSteering.h"
#include "game/enemies/enemyBullet.h"
#include "game/gameplay/Blast.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/progress/EnemyTally.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/MeshRenderer.h"

namespace game {

spaceShipController* spaceShipController::Instance() {
    return recordedOrFound(instance_, InstanceSearch::ActiveOnly);
}

void spaceShipController::resetClassState() {
    instance_.reset();
}

void spaceShipController::Reflect(sc::TypeBuilder<spaceShipController>& t) {
    using T = spaceShipController;
    // isDestroyed and isEnableAction are registered like the rest, but Start sets both to false,
    // so a stored value does not last.
    t.field("m_FireTransform", &T::m_FireTransform)
        .field("bullet2D", &T::bullet2D)
        .field("bulletForce", &T::bulletForce)
        .field("nextBulletSpawnTime", &T::nextBulletSpawnTime)
        .field("Health", &T::Health)
        .field("maxHealth", &T::maxHealth)
        .field("m_TankMask", &T::m_TankMask)
        .field("isDestroyed", &T::isDestroyed)
        .field("isEnableAction", &T::isEnableAction)
        .field("end", &T::end)
        .field("x", &T::x)
        .field("y", &T::y)
        .field("z", &T::z)
        .field("TimeToSpawn", &T::TimeToSpawn)
        .field("obstacleObj", &T::obstacleObj)
        .op("Fire", &T::Fire)
        .op("crashShip", &T::crashWithoutObstacle)
        .op("addRigidBody", &T::addRigidBody);
}

void spaceShipController::Awake() {
    instance_ = this;
}

void spaceShipController::Start() {
    isDestroyed = false;
    isEnableAction = false;
    // One volley leaves here while the ship is still asleep, because Fire checks neither
    // isEnableAction nor the range.
    Fire();
    for (const sc::Ref<sc::SceneObject>& firePoint : m_FireTransform) {
        if (!firePoint) continue;
        // Only the mesh is switched off; Fire still needs the transform of each fire point.
        if (auto* mesh = firePoint->GetComponent<sc::MeshRenderer>()) mesh->setEnabled(false);
    }
}

void spaceShipController::FixedUpdate() {
    ShipSteering* motion = GetComponent<ShipSteering>();
    if (!isEnableAction || !motion) return;
    const gamePlayHandler* level = gamePlayHandler::Instance();
    // This branch returns before the timer and the turn, so a leaving ship neither fires nor
    // tilts.
    if (level && (level->isCrashed || level->destinationReached)) {
        motion->steer(kLeave);
        return;
    }
    const TruckController* truck = TruckController::Instance();
    if (!truck) return;
    const sc::Vec3 truckAt = truck->transform().position();
    const sc::Vec3 here = transform().position();
    motion->hoverAround(truckAt.y + kHoverHeight);

    const float dx = truckAt.x - here.x;
    const float d = std::fabs(dx);
    // Speeds are set only while the truck is to the left of the ship. With the truck at x 100, a
    // ship at 110 gets kPullAhead and one at 132 gets kDropBack, while one at 120 gets no new
    // speed from this step.
    if (d < kNear && dx < 0)
        motion->steer(kPullAhead);
    else if (d >= kFar && dx < 0)
        motion->steer(kDropBack);

    // The range counts on both sides of the ship and reaches past kFar, so a ship that is dropping
    // back at a distance of 35 still fires.
    if (d < kFireRange && TimeToSpawn >= nextBulletSpawnTime) {
        Fire();
        TimeToSpawn = 0;
    }
    TimeToSpawn += sc::Time::deltaTime();
    turnTowards(truckAt);
}

// Euler degrees taken straight from the unit vector's components: the ship faces left towards a
// truck behind it and rolls with the height difference.
void spaceShipController::turnTowards(const sc::Vec3& truck) {
    const sc::Vec3 here = transform().position();
    const sc::Vec3 delta = truck - here;
    // At the same point there is no direction, and normalizing a zero vector would give invalid
    // angles; the ship keeps its old ones.
    if (glm::length(delta) <= 0) return;
    const sc::Vec3 n = glm::normalize(delta);
    // For a ship at (6, 8) and a truck at (0, 0) on the same z, n is (-0.6, -0.8, 0) and the
    // angles are (-0.6, 179.2, -46).
    if (truck.x < here.x)
        transform().setEulerAngles(sc::Vec3(n.x, n.y + 180, 70 * n.y + 10));
    else
        transform().setEulerAngles(sc::Vec3(n.x, n.y, 70 * n.y));
}

void spaceShipController::Fire() {
    const TruckController* truck = TruckController::Instance();
    for (const sc::Ref<sc::SceneObject>& firePoint : m_FireTransform) {
        if (!firePoint) continue;
        const sc::Vec3 from = firePoint->transform().position();
        sc::SceneObject* shot = EnemyShot::spawn(bullet2D, from);
        if (!shot) continue;
        if (enemyBullet* bullet = EnemyShot::bulletOf(*shot))
            bullet->fxType = gamePlayHandler::effectTypes::PlasmaGun;
        // Without a truck the shot still exists, but gets no velocity or facing here.
        if (!truck) continue;
        const sc::Vec3 to = truck->transform().position();
        if (glm::length(to - from) > 0) {
            // The direction is normalized in 3D and only x and y are used. With u = (0.6, 0.8, 0)
            // and bulletForce 20 the velocity is (12, 16); a difference in z makes the 2D speed
            // lower than bulletForce.
            const sc::Vec3 u = glm::normalize(to - from);
            if (auto* body = shot->GetComponent<sc::Rigidbody2D>())
                body->setVelocity(sc::Vec2(u.x, u.y) * bulletForce);
        }
        shot->transform().LookAt(to);
    }
}

void spaceShipController::calculateDamage(float strength, bool totalBlast) {
    // A total blast subtracts all of Health, and the clamp stops a large hit at zero: 30 minus 50
    // gives 0.
    Health = std::max(Health - (totalBlast ? Health : strength), 0.0f);
    if (Health <= 0) crashShip(nullptr);
}

// No explosion effect; the player's aim moves on to the next enemy.
void spaceShipController::crashShip(sc::SceneObject* obstacle) {
    sc::log::info("---------- crashShip");
    if (!isDestroyed) BreakSound::play(BreakSound::kLarge, transform().position());
    isDestroyed = true;
    EnemyTally::destroyed(type().name);
    // Beam turrets look for a ship to aim at through blastObj, so new beams go back to their own
    // aim points.
    if (gamePlayHandler* level = gamePlayHandler::Instance()) level->blastObj.reset();
    if (TruckController* truck = TruckController::Instance()) truck->spaceShipTarget.reset();
    // GetComponent gives a ShipSteering pointer while Destroy is handed a component, hence the
    // cast; it yields null when there is no motion.
    sc::Destroy(dynamic_cast<sc::Component*>(GetComponent<ShipSteering>()));
    obstacleObj = obstacle;
    // Measured before the colliders below are destroyed, since addRigidBody runs when they are
    // gone.
    wreckSize_ = EnemyWreck::boxSizeOf(gameObject());
    // The hull's box and the aim marks inside it: the falling wreck is out of the 2D world, so the
    // player's aim moves on and no shot stops at it.
    std::vector<sc::Collider2D*> colliders;
    gameObject().GetComponentsInChildren(colliders, true);
    for (sc::Collider2D* collider : colliders)
        sc::Destroy(collider);
    Invoke(&spaceShipController::addRigidBody, kWreckDelay);
}

void spaceShipController::addRigidBody() {
    Blast::show(transform().position(), Blast::kVehicle);
    // The debris is made before the explosion, so its bodies already exist when the push comes.
    EnemyWreck::makeDebris(gameObject(), obstacleObj.get(), wreckSize_, {});
    EnemyWreck::explode(transform().position(), m_TankMask, 800, sc::Vec3(2, -20, 10));
}

}  // namespace game
