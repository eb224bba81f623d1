#include "game/enemies/VehicleCrash.h"

#include "game/gameplay/Damageable.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"

namespace game {

bool VehicleCrash::levelCrashed() {
    gamePlayHandler* level = gamePlayHandler::Instance();
    return level && level->isCrashed;
}

void VehicleCrash::markLevelCrashed() {
    if (gamePlayHandler* level = gamePlayHandler::Instance()) level->isCrashed = true;
}

bool VehicleCrash::crashPlayerTruck(sc::SceneObject& vehicle) {
    auto* truck = vehicle.GetComponent<TruckController>();
    if (!truck) return false;
    truck->crashTruck(nullptr);
    return true;
}

bool VehicleCrash::crashByName(sc::SceneObject& vehicle, std::string_view typeName) {
    sc::Component* found = findComponentNamed(vehicle, typeName);
    if (!found) return false;
    if (const sc::OpInfo* crash = found->type().findOp("crashTruck")) crash->call(*found, sc::OpArg{});
    return true;
}

}  // namespace game
