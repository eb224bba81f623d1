/*
 * Builds input events and drives a runtime one fixed frame at a time for the input tests. Each
 * builder fills in just the fields its kind of event uses and leaves the others at their defaults.
 * A pushed event shows in the Input reads only after the next frame().
 */
#pragma once
// A runtime with only the input module, and short ways to make device events.
#include <string>

#include "platform/core/Runtime.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"

namespace sc::test {

inline InputEvent key(InputEvent::Type type, std::string name) {
    InputEvent e;
    e.type = type;
    e.key = std::move(name);
    return e;
}
inline InputEvent keyDown(std::string name) {
    return key(InputEvent::Type::KeyDown, std::move(name));
}
inline InputEvent keyUp(std::string name) {
    return key(InputEvent::Type::KeyUp, std::move(name));
}
inline InputEvent padDown(std::string name) {
    return key(InputEvent::Type::PadButtonDown, std::move(name));
}
inline InputEvent padUp(std::string name) {
    return key(InputEvent::Type::PadButtonUp, std::move(name));
}
inline InputEvent valued(InputEvent::Type type, std::string name, float value) {
    InputEvent e = key(type, std::move(name));
    e.value = value;
    return e;
}
inline InputEvent at(InputEvent::Type type, int pointer, float x, float y) {
    InputEvent e;
    e.type = type;
    e.pointer = pointer;
    e.x = x;
    e.y = y;
    return e;
}

struct InputHarness {
    // The tests work out expected values from this length, such as 3/35 per frame for a ramping
    // axis, so changing it breaks them.
    static constexpr float FrameSeconds = 1.0f / 35;

    Runtime runtime;
    // Must stay below runtime: members are initialised in order of declaration, and this one calls
    // into it.
    InputSystem& input = runtime.addSubsystem<InputSystem>();

    InputHarness& push(const InputEvent& e) {
        input.push(e);
        return *this;
    }
    void frame() { runtime.frame(FrameSeconds); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
};

}  // namespace sc::test
