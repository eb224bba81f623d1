/*
 * Holds the fixed table of named axes and finds entries by exact, case-sensitive name.
 */
#include "platform/input/AxisBinding.h"

namespace sc {

const std::array<AxisBinding, 2>& AxisBinding::all() {
    // Static storage keeps the pointers that find() returns valid after the call.
    static constexpr std::array<AxisBinding, 2> bindings = {{
        {"Vertical", {"w", "up"}, {"s", "down"}, "dpup", "dpdown", "lefty", -1.0f},
        {"Horizontal", {"d", "right"}, {"a", "left"}, "dpright", "dpleft", "leftx", 1.0f},
    }};
    return bindings;
}

const AxisBinding* AxisBinding::find(std::string_view name) {
    for (const AxisBinding& b : all()) {
        if (b.name == name) return &b;
    }
    return nullptr;
}

}  // namespace sc
