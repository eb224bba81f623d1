#pragma once
// What the moving level pieces share: their trigger objects carry an editor marker (a mesh
// renderer) and a 2D box collider, and they react to the player's truck only, which they carry
// or let go of.
namespace sc {
class SceneObject;
}

namespace game {

class LevelTrigger {
  public:
    // Whether `other` is the player's truck (the object tagged "Player").
    static bool isPlayer(const sc::SceneObject& other);
    // Whether `other` is the player's truck or one of its parts (a wheel touching a deck).
    static bool isPartOfTruck(const sc::SceneObject& other);
    // The truck object, from the level controller's `playerCar`; nullptr when there is none.
    static sc::SceneObject* truck();
    // Detaches the truck from whatever carries it, keeping its world position.
    static void letGoOfTruck();
    // Makes the truck a child of `carrier`, keeping its world position.
    static void carryTruck(sc::SceneObject& carrier);

    static void hideMarker(sc::SceneObject& trigger);
    static void disableCollider(sc::SceneObject& trigger);
};

}  // namespace game
