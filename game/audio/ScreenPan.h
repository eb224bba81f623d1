#pragma once
// Where on the stereo stage a sound made at a world position is heard: by where the main camera
// shows that position across the screen.
#include "platform/core/Math.h"

namespace game {

class ScreenPan {
  public:
    // How far to the side the screen's edges are heard (1 would be hard left and right).
    static constexpr float kEdgePan = 0.7f;

    // -kEdgePan at the screen's left edge, 0 in the middle, kEdgePan at its right edge (held
    // there beyond the edges); 0 without a camera or behind it.
    static float of(const sc::Vec3& world);
};

}  // namespace game
