/*
 * Passes a sensor's hit on to the vehicle controller the object carries, and reads or sets the
 * level's crash flag; the bool results of the crash calls tell whether a controller was found.
 */
#include "game/enemies/VehicleCrash.h"

#include "game/enemies/OppTruckController.h"
#include "game/enemies/enemy1Controller.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"

namespace game {

bool VehicleCrash::levelCrashed() {
    gamePlayHandler* level = gamePlayHandler::Instance();
    return level && level->isCrashed;
}

void VehicleCrash::markLevelCrashed() {
    // Without a level controller the mark is dropped, and levelCrashed returns false.
    if (gamePlayHandler* level = gamePlayHandler::Instance()) level->isCrashed = true;
}

bool VehicleCrash::crashPlayerTruck(sc::SceneObject& vehicle) {
    auto* truck = vehicle.GetComponent<TruckController>();
    if (!truck) return false;
    truck->crashTruck(nullptr);
    return true;
}

bool VehicleCrash::crashHostile(sc::SceneObject& vehicle) {
    // The truck is tested first, and a match returns before the car is looked for.
    if (auto* truck = vehicle.GetComponent<OppTruckController>()) {
        truck->crashTruck(nullptr);
        return true;
    }
    if (auto* car = vehicle.GetComponent<enemy1Controller>()) {
        car->crashTruck(nullptr);
        return true;
    }
    return false;
}

}  // namespace game
