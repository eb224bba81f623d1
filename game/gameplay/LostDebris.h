#pragma once
// Wreckage thrown off the road's 3D surface (behind or in front of it, or off a gap) falls for
// ever: nothing 3D lies under the level. Such a piece, well out of the camera's sight below the
// lowest track, leaves the 3D world (its rigid body and the colliders on it go) instead of being
// stepped for the rest of the level. The object itself stays where it fell, with the state of its
// scripts (a wrecked enemy's controller still says it was destroyed).
#include "platform/core/Math.h"

namespace sc {
class Runtime;
}

namespace game {

class LostDebris {
  public:
    // World units under the lowest track: beyond what the camera shows of a truck at its own
    // kill depth (LevelBounds::kBelowMargin), reached by a falling piece about 5 s after it left.
    static constexpr float kBelowTrack = 100;

    // Takes every dynamic 3D body lower than `killY` (world units) out of the world, in the
    // order the bodies joined it. Returns how many went.
    static int removeBelow(sc::Runtime& runtime, float killY);
};

}  // namespace game
