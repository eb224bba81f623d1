#pragma once
// What the spaceship steers: the mover on its object (the level folder's `movingShip`, which
// builds on this folder and implements it).

namespace game {

class ShipSteering {
  public:
    virtual void steer(float unitsPerStep) = 0;  // world units per physics step along x
    virtual void hoverAround(float y) = 0;       // world units: centre height of the bob

  protected:
    ~ShipSteering() = default;
};

}  // namespace game
