#pragma once
// What the window reports each frame, in plain terms for the input module. Positions are drawable
// pixels with the origin at the bottom-left, like the UI canvas.
#include <cstdint>
#include <string>

#include "platform/core/Math.h"

namespace sc {

enum class WindowEventType {
    Quit,
    Resized,  // width, height: the new drawable size
    FocusLost,
    FocusGained,
    KeyDown,  // name, repeat
    KeyUp,
    MouseDown,  // button, name, position
    MouseUp,
    MouseMove,   // position, delta
    MouseWheel,  // delta: x right, y away from the user, in notches
    FingerDown,  // id, position, value = pressure 0..1
    FingerUp,
    FingerMove,       // id, position, delta
    ControllerAdded,  // id, name: the controller's product name
    ControllerRemoved,
    ControllerButtonDown,  // id, name ("a", "b", "x", "y", "start", "back", "dpup", "leftshoulder", ...)
    ControllerButtonUp,
    ControllerAxis,  // id, name ("leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"), value
};

struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    // Keys: lower-case names, e.g. "space", "escape", "return", "a", "1", "left", "up", "f11",
    // "left shift", "keypad 1". Mouse buttons: "left", "right", "middle", "x1", "x2".
    std::string name;
    Vec2 position{0.0f};
    Vec2 delta{0.0f};  // pixels, y up (mouse and finger moves), notches (wheel)
    int width = 0;
    int height = 0;
    int button = 0;          // mouse: 0 left, 1 right, 2 middle, 3 and 4 the side buttons
    std::int64_t id = 0;     // finger id, or controller instance id
    float value = 0.0f;      // controller axis -1..1 (triggers 0..1), finger pressure
    bool repeat = false;     // a key held down and repeated by the system
    bool fromTouch = false;  // a mouse event the system made up from a finger
};

}  // namespace sc
