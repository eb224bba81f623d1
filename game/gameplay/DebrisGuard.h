#pragma once
// Debris is 3D and the truck is 2D, so a wreck or a crate fell and slid straight into the truck
// and was drawn inside it (a hostile truck's wreck ended up inside the player's). The guard gives
// the truck a kinematic 3D box of its 2D outline, which the debris lands on or is pushed away by.
// It goes when the truck crashes, whose own wreck then becomes debris.
#include "platform/core/Component.h"

namespace game {

class DebrisGuard : public sc::Component {
  public:
    static constexpr float kDepth = 1.8f;  // world units across the road, the trucks' width

    // A child "DebrisGuard" of `truck` with the box around its 2D collider's outline.
    static void attach(sc::SceneObject& truck);

    void FixedUpdate() override;
};

}  // namespace game
