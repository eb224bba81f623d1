#pragma once
// What drives each named axis: keys, the gamepad's d-pad and a stick axis. The raw value of an
// axis is whichever of its sources (keys, d-pad, stick, scripted value) is furthest from 0.
#include <array>
#include <string_view>

namespace sc {

struct AxisBinding {
    static constexpr float StickDeadZone = 0.19f;  // stick values closer to 0 read as 0

    std::string_view name;
    std::array<std::string_view, 2> positiveKeys;
    std::array<std::string_view, 2> negativeKeys;
    std::string_view positivePad;  // d-pad buttons
    std::string_view negativePad;
    std::string_view stick;
    float stickSign;  // the pad's y axis grows downwards; "Vertical" grows upwards

    static const std::array<AxisBinding, 2>& all();
    // nullptr for an unknown axis name.
    static const AxisBinding* find(std::string_view name);
};

}  // namespace sc
