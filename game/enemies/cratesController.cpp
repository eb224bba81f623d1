/*
 * Registers the crate stack's health, piece list and break operations, choosing the crashCrates
 * overload that takes no argument.
 */
#include "game/enemies/cratesController.h"

namespace game {

void cratesController::Reflect(sc::TypeBuilder<cratesController>& t) {
    using C = cratesController;
    t.field("Health", &C::Health)
        .field("crates", &C::crates)
        .op("crashCrates", static_cast<void (C::*)()>(&C::crashCrates))
        .op("addRigidBody", &C::addRigidBody);
}

}  // namespace game
