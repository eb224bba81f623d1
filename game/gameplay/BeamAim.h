#pragma once
// Where a player beam or flame starts and where it points: fire point and aim point
// `beamPosIndex` of the live truck, or the spaceship the level controller has as its target.
#include "platform/core/Math.h"

namespace game {

class gamePlayHandler;
class TruckController;

class BeamAim {
  public:
    sc::Vec3 from{0, 0, 0};  // world position of the fire point
    sc::Vec3 at{0, 0, 0};    // what the beam turns to face: the live ship or the aim point
    bool liveShip = false;   // a live spaceship is the target
    sc::Vec3 shipPosition{0, 0, 0};

    // False when the truck has no fire point (or aim point) of that index.
    bool take(const TruckController& truck, const gamePlayHandler* level, int beamPosIndex);
    // The ray direction: towards the live ship (z × 100, only x and y count for the ray), else
    // the beam's own forward axis.
    sc::Vec3 rayDirection(const sc::Vec3& forward) const;
};

}  // namespace game
