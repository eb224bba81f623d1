#pragma once
// The entrance moves every result and settings screen is built from: a panel sliding in along x
// and a button popping up from nothing. Each takes an object that may be missing from the scene
// and then does nothing.
#include "platform/core/Math.h"

namespace sc {
class SceneObject;
}

namespace game {

class ScreenMotion {
  public:
    // Starts the object at world x = `worldX` (y and z kept) and brings it back, easeOutBack.
    static void slideInFromX(sc::SceneObject* object, float worldX, float delay, float time);
    // Scale 1 first, then from (0, 0) back to it on the spring curve.
    static void popIn(sc::SceneObject* object, float delay, float time);
    // As popIn, after placing the object at `localPosition` (canvas units).
    static void placeAndPopIn(sc::SceneObject* object, const sc::Vec3& localPosition, float delay,
                              float time);
};

}  // namespace game
