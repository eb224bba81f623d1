#pragma once
// A mouse (left button) or touch contact while it is pressed.
#include "platform/core/Math.h"

namespace sc {

enum class PointerPhase {
    Down,  // pressed this frame
    Held,  // pressed in an earlier frame and still pressed
    Up,    // released this frame; gone next frame
};

struct Pointer {
    static constexpr int MouseId = -1;  // touches count from 0

    int id = 0;
    Vec2 position{0};        // window pixels, origin top-left, y down
    Vec2 canvasPosition{0};  // UI canvas units, origin bottom-left, y up (CanvasMapping)
    PointerPhase phase = PointerPhase::Down;
};

}  // namespace sc
