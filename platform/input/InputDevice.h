#pragma once
// The kind of device the player used last, so hints and focus can speak of its controls.
namespace sc {

enum class InputDevice { Pointer, Keyboard, Gamepad };

}  // namespace sc
