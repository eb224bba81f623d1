#pragma once
// Moves its object steadily along x, one step of `horizontalSpeed` per physics step, while it
// bobs on a sine of the real-time clock around `posY`. Flying and floating ships use it; the
// enemy spaceship steers it as its `ShipSteering`. Purely kinematic: the real
// clock runs on through pauses, so the bob jumps after one.
#include "game/enemies/ShipSteering.h"
#include "platform/core/Component.h"

namespace game {

class movingShip : public sc::Component, public ShipSteering {
  public:
    float horizontalSpeed = 0;       // world units per physics step
    float verticalSpeed = 0;         // radians per second of the real-time clock
    float amplitude = 0;             // world units
    sc::Vec3 tempRotation{0, 0, 0};  // Euler degrees of the object when created; never applied
    float posY = 0;                  // world units: centre height of the bob

    static void Reflect(sc::TypeBuilder<movingShip>& t);

    void Awake() override;
    void FixedUpdate() override;

    void steer(float unitsPerStep) override { horizontalSpeed = unitsPerStep; }
    void hoverAround(float y) override { posY = y; }

  private:
    sc::Vec3 tempPosition{0, 0, 0};  // the world position being driven
};

}  // namespace game
