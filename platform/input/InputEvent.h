#pragma once
// One plain device event. The window translates its own events into these; the input timeline
// makes them too. Nothing here knows the window library.
#include <string>

namespace sc {

struct InputEvent {
    enum class Type {
        KeyDown,  // key: key name ("space", "a", "left"; see InputNames.h)
        KeyUp,
        MouseDown,  // pointer: button (0 left, 1 right, 2 middle); x, y: window pixels
        MouseUp,
        MouseMove,  // x, y: window pixels
        TouchDown,  // pointer: touch id (0, 1, ...); x, y: window pixels
        TouchUp,
        TouchMove,
        PadButtonDown,  // key: gamepad button name ("a", "start", "dpleft")
        PadButtonUp,
        PadAxis,    // key: gamepad axis name ("leftx", "lefty"); value: -1..1, y positive downwards
        AxisValue,  // key: axis name ("Vertical"); value: scripted raw value -1..1, held until changed
        Quit,       // the window was closed
        Resize,     // x, y: the window's new width and height in pixels
        FocusLost,  // the window lost the keyboard focus or was minimised
        FocusGained,
    };

    Type type = Type::KeyDown;
    std::string key;
    int pointer = 0;
    float x = 0;
    float y = 0;
    float value = 0;
};

}  // namespace sc
