#pragma once
// What every break shows: the level's shared blast effect (fireball, flash, sparks, smoke and
// flying chunks, content/templates/effects/blast.json) moved to the spot and played again, grown
// with the size of what broke, and a camera shake scaled the same way.
#include "platform/core/Math.h"

namespace game {

class Blast {
  public:
    static constexpr float kProp = 1;        // a crate stack, barrels, a door
    static constexpr float kVehicle = 1.4f;  // a turret, a hostile vehicle, the truck, a tanker
    static constexpr float kBoss = 2.2f;

    // Moves the level controller's blast effect to `position` at scale `size`, switches it off
    // and on again and plays every emitter in it; then shakes the camera.
    static void show(const sc::Vec3& position, float size);
};

}  // namespace game
