/*
 * Clamps the target, then moves the smoothed value towards it by at most rate times dt.
 */
#include "platform/input/VirtualAxis.h"

#include <algorithm>

namespace sc {

namespace {
float moveTowards(float from, float to, float maxStep) {
    // From 0.9 to 1 with a step of 0.3, min(1.2, 1) stops exactly on 1.
    if (from < to) return std::min(from + maxStep, to);
    return std::max(from - maxStep, to);
}
}  // namespace

void VirtualAxis::step(float target, float dt) {
    raw_ = std::clamp(target, -1.0f, 1.0f);
    if (raw_ == 0) {
        value_ = moveTowards(value_, 0, Gravity * dt);
        return;
    }
    if ((raw_ > 0 && value_ < 0) || (raw_ < 0 && value_ > 0)) value_ = 0;
    value_ = moveTowards(value_, raw_, Sensitivity * dt);
}

}  // namespace sc
