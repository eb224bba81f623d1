#pragma once
// One line of an input timeline: what happens at the start of which frame.
// docs/input-timeline.md describes the text form.
#include <cstdint>
#include <string>

namespace sc {

struct TimelineEntry {
    enum class Action {
        KeyDown,  // name: key
        KeyUp,
        Axis,         // name: axis; value: raw value held until changed
        PointerDown,  // id: touch id; x, y: canvas units
        PointerUp,
        PointerMove,
        MouseDown,  // id: mouse button; x, y: canvas units
        MouseUp,
        MouseMove,  // x, y: canvas units
        PadDown,    // name: gamepad button
        PadUp,
        PadAxis,  // name: gamepad axis; value
        UiPress,  // name: object path
        UiRelease,
        UiClick,
        Quit,
    };

    std::uint64_t frame = 0;
    Action action = Action::KeyDown;
    std::string name;
    int id = 0;
    float x = 0;
    float y = 0;
    float value = 0;
    int line = 0;  // where it was read; 0 when recorded

    // Equal when they do the same thing, wherever they were read.
    bool operator==(const TimelineEntry& o) const {
        return frame == o.frame && action == o.action && name == o.name && id == o.id && x == o.x &&
               y == o.y && value == o.value;
    }
};

}  // namespace sc
