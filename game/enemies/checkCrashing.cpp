/*
 * Turns contact with the road surface into a crash of the vehicle this sensor hangs under. Trigger
 * and solid contacts apply the same two conditions, the "Path" tag and a level not yet crashed,
 * and then share one crash routine.
 */
#include "game/enemies/checkCrashing.h"

#include "game/enemies/VehicleCrash.h"
#include "platform/core/Log.h"
#include "platform/physics2d/Collision2D.h"

namespace game {

void checkCrashing::Reflect(sc::TypeBuilder<checkCrashing>& t) {
    t.field("isMyPlayer", &checkCrashing::isMyPlayer);
}

void checkCrashing::OnTriggerEnter2D(sc::Collider2D& other) {
    if (!other.gameObject().CompareTag("Path") || VehicleCrash::levelCrashed()) return;
    sc::log::info("checkPlayerNCrash method call");
    checkPlayerNCrash(&other.gameObject());
}

void checkCrashing::OnCollisionEnter2D(const sc::Collision2D& collision) {
    sc::log::info("crash player in collision");
    if (collision.gameObject().CompareTag("Path") && !VehicleCrash::levelCrashed())
        checkPlayerNCrash(&collision.gameObject());
}

void checkCrashing::checkPlayerNCrash(sc::SceneObject*) {
    sc::log::info("checkPlayerNCrash");
    sc::SceneObject* vehicle = gameObject().parent();
    // A sensor without a parent has no vehicle to crash and does nothing.
    if (!vehicle) return;
    if (isMyPlayer) {
        VehicleCrash::crashPlayerTruck(*vehicle);
        VehicleCrash::markLevelCrashed();
    } else {
        // The level flag stays untouched here, so play goes on and other sensors keep working.
        VehicleCrash::crashHostile(*vehicle);
    }
}

}  // namespace game
