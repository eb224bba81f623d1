#pragma once
// What game code asks about input, from anywhere: reads the state of the live InputSystem
// (all zeros and false while none is running). Keys, pad buttons and actions by name as listed
// in InputNames.h; key names ignore case.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputDevice.h"
#include "platform/input/Pointer.h"

namespace sc {

class InputState;

class Input {
  public:
    // "Vertical" (W/S, Up/Down, left stick, d-pad) and "Horizontal" (A/D, Left/Right, ...):
    // smoothed in -1..1 (VirtualAxis.h), or the raw value the smoothing follows.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    // A key or d-pad button of the axis went down this frame: a tap shorter than a frame, which
    // the raw value never shows, still counts.
    static bool GetAxisButtonDown(std::string_view name);

    static bool GetKey(std::string_view name);      // held
    static bool GetKeyDown(std::string_view name);  // went down this frame
    static bool GetKeyUp(std::string_view name);    // went up this frame

    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();        // window pixels, origin top-left
    static Vec2 mouseCanvasPosition();  // canvas units, origin bottom-left

    // The pressed mouse (id Pointer::MouseId) and touches, in the order they went down.
    static const std::vector<Pointer>& pointers();

    static bool GetPadButton(std::string_view name);
    static bool GetPadButtonDown(std::string_view name);
    static bool GetPadButtonUp(std::string_view name);
    static float GetPadAxis(std::string_view name);

    // Gamepad actions from the project setting "input.gamepad" ({"fire": "a", ...}).
    static bool GetAction(std::string_view name);
    static bool GetActionDown(std::string_view name);
    static bool GetActionUp(std::string_view name);

    // The kind of device used last (Pointer while none is running).
    static InputDevice lastDevice();
    // Whether the window has the focus; the edges last one frame.
    static bool windowFocused();
    static bool focusLostThisFrame();
    static bool focusGainedThisFrame();

    // InputSystem binds its state while it lives.
    static void bind(const InputState* state);
    static void unbind(const InputState* state);
    static void reset();

  private:
    static const InputState* state_;
};

}  // namespace sc
