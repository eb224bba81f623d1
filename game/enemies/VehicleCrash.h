#pragma once
// Crashing a vehicle from a sensor, and the level controller's crash flag the sensors guard on.
#include <string_view>

namespace sc {
class SceneObject;
}

namespace game {

class VehicleCrash {
  public:
    // The level controller's `isCrashed`; false while there is no level controller.
    static bool levelCrashed();
    static void markLevelCrashed();
    // Calls crashTruck (no obstacle) on the player's truck on `vehicle`; false when it has none.
    static bool crashPlayerTruck(sc::SceneObject& vehicle);
    // Calls the registered operation "crashTruck" (no obstacle) on the component registered as
    // `typeName` on `vehicle`. The hostile vehicles live in their own classes and are reached by
    // name only. False when the vehicle carries no such component.
    static bool crashByName(sc::SceneObject& vehicle, std::string_view typeName);
};

}  // namespace game
