#pragma once
// Crashing a vehicle from a sensor, and the level controller's crash flag the sensors guard on.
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
    // Crashes the hostile truck or enemy car on `vehicle` (no obstacle); false when it carries
    // neither.
    static bool crashHostile(sc::SceneObject& vehicle);
};

}  // namespace game
