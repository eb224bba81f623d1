/*
 * Range check for numbers from game code, with an error line limited to the first refusal of each
 * Refusal2D.
 */
#include "platform/physics2d/Limits2D.h"

#include <cstdio>

#include "platform/core/Log.h"

namespace sc {

namespace {
std::string text(float n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(n));
    return buffer;
}
}  // namespace

bool Refusal2D::accepts(std::string_view who, std::string_view what, float min, float max,
                        std::initializer_list<float> values) {
    for (float v : values) {
        if (v >= min && v <= max) continue;  // NaN fails both
        // The flag covers every `who` and `what` of this object: later refusals are silent but
        // still return false.
        if (!logged_)
            log::error("2D physics: " + std::string(who) + ": " + std::string(what) + " " + text(v) +
                       " refused (outside " + text(min) + " .. " + text(max) + ")");
        logged_ = true;
        return false;
    }
    return true;
}

}  // namespace sc
