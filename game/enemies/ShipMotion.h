#pragma once
// The spaceship steers through its movement component, which lives in the level folder: the
// component is found by its registered name and its two steering fields are written by name.
#include "platform/core/Component.h"

namespace game {

class ShipMotion {
  public:
    static constexpr const char* kTypeName = "movingShip";

    // The object's live movement component, or nullptr.
    static sc::Component* of(const sc::SceneObject& ship);
    // World units per physics step along x.
    static void setHorizontalSpeed(sc::Component& motion, float unitsPerStep);
    // Centre height of the bob, world units.
    static void setPosY(sc::Component& motion, float y);

  private:
    static float* floatField(const sc::Component& motion, const char* name);
};

}  // namespace game
