/*
 * Derives one uniform scale from the window size and match rule, then converts points both ways
 * with it.
 */
#include "platform/input/CanvasMapping.h"

#include <algorithm>
#include <cmath>

namespace sc {

CanvasMapping::CanvasMapping(int windowWidth, int windowHeight, CanvasMatch match)
    : width_(std::max(windowWidth, 1)), height_(std::max(windowHeight, 1)) {
    const double across = width_ / double(ReferenceWidth);
    const double down = height_ / double(ReferenceHeight);
    if (match.expand) {
        scale_ = static_cast<float>(std::min(across, down));
        return;
    }
    // For a 1920 × 2160 window the ratios are 1 and 2: m = 0 gives 1, m = 1 gives 2, and expand
    // above gives 1.
    const double m = std::clamp(double(match.widthOrHeight), 0.0, 1.0);
    // The default rule keeps its exact value: other canvases and pointers compare against it.
    scale_ = m == 0.5 ? static_cast<float>(std::sqrt(across * down))
                      : static_cast<float>(std::exp((1.0 - m) * std::log(across) + m * std::log(down)));
}

Vec2 CanvasMapping::canvasSize() const {
    return Vec2(float(width_), float(height_)) / scale_;
}

Vec2 CanvasMapping::toCanvas(Vec2 pixels) const {
    // The flip is done in pixels, before scaling; toPixels() undoes the two steps in reverse.
    return Vec2(pixels.x, float(height_) - pixels.y) / scale_;
}

Vec2 CanvasMapping::toPixels(Vec2 canvas) const {
    return Vec2(canvas.x * scale_, float(height_) - canvas.y * scale_);
}

}  // namespace sc
