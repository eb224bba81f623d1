#pragma once
// What a UI object's components get with OnPointerDown/Up/Click/Enter/Exit and drags.
#include "platform/core/Math.h"

namespace sc {

struct PointerEvent {
    // The mouse is -1 and touches count from 0, as in the input module; presses the input
    // timeline makes by object path use ids from kCommandPointer down, and the keyboard or pad
    // pressing the focused button uses kFocusPointer.
    static constexpr int kCommandPointer = -100;
    static constexpr int kFocusPointer = -50;

    int pointerId = 0;
    Vec2 position{0.0f};       // canvas units, origin bottom-left
    Vec2 pressPosition{0.0f};  // where this pointer went down
    Vec2 delta{0.0f};          // canvas units moved since the last event of this pointer
    int button = 0;            // 0 left, 1 right, 2 middle
    bool dragging = false;     // moved far enough since the press to count as a drag
};

}  // namespace sc
