/*
 * Registers the barrel group's health, piece list and break operations, choosing the crashCrates
 * overload that takes no argument.
 */
#include "game/enemies/barrelController.h"

namespace game {

void barrelController::Reflect(sc::TypeBuilder<barrelController>& t) {
    using C = barrelController;
    t.field("Health", &C::Health)
        .field("barrels", &C::barrels)
        .op("crashCrates", static_cast<void (C::*)()>(&C::crashCrates))
        .op("addRigidBody", &C::addRigidBody);
}

}  // namespace game
